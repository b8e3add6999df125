// Edges of the line step and the flow commands: forward play from before the first line or over a jump
// before it, and the log channel of a malformed intimacy range.
#include <algorithm>

#include <gmock/gmock.h>

#include "engine/InterpreterFixture.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using NE::PlayMode;
using ::testing::ElementsAre;

class InterpreterRulesTest : public InterpreterFixture {};

// Rewinding at the start twice leaves the line at -1 with nothing to undo; the player's stop keeps it.
// Forward play from there starts at line 0 like every other mode.
TEST_F(InterpreterRulesTest, ForwardPlayFromBeforeTheFirstLineStartsAtLineZero) {
    Run({"テキスト|s|a|a|a", "テキスト|s|b|b|b", "テキスト|s|c|c|c"});
    Tap();  // line 0 typed; line 1 is next
    NovelManager::RewindStart();
    ASSERT_TRUE(Ctx().history.Empty());
    NovelManager::RewindStart();
    NovelManager::AutoStop();
    ASSERT_EQ(Ctx().currentLine, -1);
    Ctx().AddReadLine(1);
    Ctx().namePlate = "s";
    Take();

    NovelManager::ForwardStart();
    EXPECT_THAT(Take(), ElementsAre("exec 0 テキスト"));
    EXPECT_TRUE(Ctx().namePlate.empty());
    Advance(0.11);
    EXPECT_THAT(Take(), ElementsAre("exec 1 テキスト"));
    Advance(0.11);
    EXPECT_THAT(Take(), ElementsAre("stop"));  // line 2 is unread
    EXPECT_EQ(Ctx().currentLine, 2);
}

// The line jump fails when it runs; looking ahead over it must not read before the first line.
TEST_F(InterpreterRulesTest, ForwardPlayStopsBeforeALineJumpToANegativeLine) {
    Start({"NULL", "ジャンプ2|-1", "テキスト|s|a|a|a"});
    Ctx().AddReadLine(2);
    EXPECT_TRUE(NovelManager::ValidateAutoPlay());
    NovelManager::ForwardStart();
    EXPECT_THAT(Take(), ElementsAre("stop"));
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL);
    EXPECT_EQ(Ctx().currentLine, 0);
}

TEST_F(InterpreterRulesTest, AnIntimacyRangeOfTheWrongShapeIsLoggedAsAnErrorAndSkipped) {
    LogCapture capture;
    Run({"親密度ジャンプ|bad|1/2/3/4|0/99/A", "NULL", "ラベル|A", "NULL"});
    EXPECT_THAT(Take(), ElementsAre("exec 0 親密度ジャンプ", "exec 3 NULL", "complete"));
    std::vector<std::string> errors;
    for (const LogCapture::Entry& entry : capture.Entries()) {
        if (entry.type == Platform::LogType::Error) {
            errors.push_back(entry.message);
        }
    }
    EXPECT_THAT(errors, ElementsAre("[FriendlyJump.GetLine] : invalid parameter format. bad",
                                    "[FriendlyJump.GetLine] : invalid parameter format. 1/2/3/4"));
}

// A new scenario started while the last one still waits: the old wait must not reach the new scenario.
TEST_F(InterpreterRulesTest, ANewScenarioIsNotAdvancedByTheLastOnesRunningWait) {
    Run({"ウェイト|0.5", "NULL"});
    Take();
    Run({"テキスト|s|a|a|a", "NULL"});
    Take();
    Advance(1.0);
    EXPECT_THAT(Take(), ::testing::IsEmpty()) << "the old wait's end ran a line of the new scenario";
    EXPECT_EQ(Ctx().currentLine, 0);
}

}  // namespace
}  // namespace Quenbrook::Testing

// The line step: lines that complete at once, pauses, taps, the end of the script and failing lines.
#include <functional>

#include <gmock/gmock.h>

#include "engine/InterpreterFixture.h"
#include "engine/NovelException.h"
#include "engine/ScenarioScreenFlags.h"
#include "engine/command/CommandClasses.h"
#include "engine/command/CommandFactory.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using NE::PlayMode;
using ::testing::ElementsAre;

class LineStepTest : public InterpreterFixture {};

TEST_F(LineStepTest, LinesThatCompleteFollowAtOnceAndTextPausesUntilTheNextTap) {
    Run({"BGM再生|1", "ラベル|A", "テキスト|s|こんにちは|Hello|Hola", "SE再生|2|0", "テキスト|s|b|b|b"});
    EXPECT_THAT(Take(), ElementsAre("exec 0 BGM再生", "exec 1 ラベル", "exec 2 テキスト"));
    EXPECT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::EXECUTE);

    // The first tap completes the typing line; it does not advance.
    EXPECT_FALSE(Tap());
    EXPECT_THAT(Take(), ElementsAre("autosave 2", "pause 2"));
    EXPECT_EQ(Ctx().currentLine, 3);

    EXPECT_FALSE(Tap());
    EXPECT_THAT(Take(), ElementsAre("exec 3 SE再生", "exec 4 テキスト"));
}

TEST_F(LineStepTest, TheEndOfTheScriptIsReportedOnceAndLaterTapsDoNothing) {
    Run({"ラベル|A", "テキスト|s|a|a|a"});
    Tap();  // whole text
    Take();
    EXPECT_FALSE(Tap());
    EXPECT_THAT(Take(), ElementsAre("complete"));
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL);
    EXPECT_FALSE(Tap());
    EXPECT_FALSE(Tap());
    EXPECT_TRUE(Take().empty());
}

TEST_F(LineStepTest, AScriptOfLinesThatCompleteRunsToItsEndInOnePlay) {
    Run({"ラベル|A", "NULL", "SE停止"});
    EXPECT_THAT(Take(), ElementsAre("exec 0 ラベル", "exec 1 NULL", "exec 2 SE停止", "complete"));
}

TEST_F(LineStepTest, ALongRunOfLinesThatCompleteRunsAsNestedCallsInOnePlay) {
    Run(std::vector<std::string>(3000, "SE停止"));
    const auto events = Take();
    ASSERT_EQ(events.size(), 3001u);
    EXPECT_EQ(events[2999], "exec 2999 SE停止");
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::IDLE);
}

TEST_F(LineStepTest, AnEmptyScriptCompletesAtOnce) {
    Run({});
    EXPECT_THAT(Take(), ElementsAre("complete"));
}

TEST_F(LineStepTest, ABaseCommandTappedWhileItRunsMakesTheInterpreterWaitAfterIt) {
    Run({"ウェイト|1", "SE停止"});
    EXPECT_THAT(Take(), ElementsAre("exec 0 ウェイト"));
    Tap();  // handed to the running wait: it keeps waiting, then pauses
    EXPECT_TRUE(Take().empty());
    Advance(1.1);
    EXPECT_THAT(Take(), ElementsAre("autosave 0", "pause 0"));
    Tap();
    EXPECT_THAT(Take(), ElementsAre("exec 1 SE停止", "complete"));
}

TEST_F(LineStepTest, ResourceCountLogsBeforeEveryEleventhCommandWhenLoggingIsOn) {
    std::vector<std::string> lines(23, "NULL");
    Start(lines);
    NovelManager::I().logging = true;
    LogCapture capture;
    NovelManager::Play();
    // The interpreter's first command was the NULL of Initialize; the count starts with the script.
    EXPECT_EQ(capture.Count("[NovelManager] : Unload Unused Assets"), 2u);
}

TEST_F(LineStepTest, ResourceCountIsSilentWithoutLogging) {
    LogCapture capture;
    Run(std::vector<std::string>(30, "NULL"));
    EXPECT_EQ(capture.Count("Unload Unused Assets"), 0u);
}

TEST_F(LineStepTest, AScriptErrorIsLoggedWithTheLineAndLeavesTheStateForARetry) {
    Run({"テキスト|s|a|a|a", "ジャンプ|nowhere", "ラベル|A"});
    Tap();
    const size_t history = Ctx().history.Count();
    LogCapture capture;
    EXPECT_THROW(Tap(), NE::ScriptDataException);
    EXPECT_TRUE(capture.Contains("[error] : currentLine = 1 : command = ジャンプ nowhere"));
    EXPECT_TRUE(capture.Contains("[error] : not found label. value=nowhere"));
    EXPECT_EQ(Ctx().currentLine, 1);
    EXPECT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::IDLE);
    EXPECT_EQ(Ctx().history.Count(), history);
    // The next tap tries the same line again.
    EXPECT_THROW(Tap(), NE::ScriptDataException);
    EXPECT_EQ(Ctx().currentLine, 1);
}

TEST_F(LineStepTest, AFailingLineReachedByCompletionsIsLoggedOnceAndRetriedAlone) {
    Start({"SE停止", "BGM停止|x"});
    LogCapture capture;
    EXPECT_THROW(NovelManager::Play(), NE::ScriptDataException);
    EXPECT_EQ(capture.Count("currentLine = "), 1u);
    EXPECT_TRUE(capture.Contains("currentLine = 1 : command = BGM停止 x"));
    EXPECT_EQ(Ctx().currentLine, 1);
    EXPECT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::IDLE);
    EXPECT_THAT(Take(), ElementsAre("exec 0 SE停止"));
}

TEST_F(LineStepTest, AFailedLineUndoesTheHistoryEntriesItPushed) {
    // The jump pushes its undo line before its execution fails on the missing label.
    Start({"親密度ジャンプ|0/9/missing|10/99/missing"});
    EXPECT_THROW(NovelManager::Play(), NE::ScriptDataException);
    EXPECT_TRUE(Ctx().history.Empty());
    EXPECT_EQ(Ctx().currentLine, 0);
}

TEST_F(LineStepTest, AGeneralErrorPassesWithoutTheLineLog) {
    NE::CommandClasses::Remove("Quenbrook.NovelEngine.Command.BackgroundShow");
    Start({"背景表示|1"});
    LogCapture capture;
    try {
        NovelManager::Play();
        FAIL() << "expected the missing-class error";
    } catch (const NE::GeneralException& error) {
        EXPECT_STREQ(
            error.what(),
            "not found class type. command=背景表示,className=Quenbrook.NovelEngine.Command.BackgroundShow");
        EXPECT_EQ(NE::DescribeError(error), std::string("line 0: ") + error.what() + "\n    背景表示\t1");
    }
    EXPECT_FALSE(capture.Contains("currentLine = "));
    EXPECT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::IDLE);
}

TEST_F(LineStepTest, AFailingLineIsNamedByItsFileAndLineAsAnEditorCountsThem) {
    // The script's file had a comment and a blank line before the failing line.
    args.scenarioSource = std::make_shared<NE::ScriptSource>(NE::ScriptSource{"data/chapter", {2, 5}});
    Start({"SE停止", "ジャンプ|nowhere"});
    LogCapture capture;
    try {
        NovelManager::Play();
        FAIL() << "expected the missing-label error";
    } catch (const NE::ScriptDataException& error) {
        EXPECT_STREQ(error.what(), "not found label. value=nowhere");
        EXPECT_EQ(NE::DescribeError(error),
                  "data/chapter:5: not found label. value=nowhere\n    ジャンプ\tnowhere");
    }
    EXPECT_TRUE(capture.Contains("data/chapter:5: not found label. value=nowhere"));
    args.scenarioSource = nullptr;
}

TEST_F(LineStepTest, AChoiceOfAMissingLabelOrBranchNamesTheMenuLinesPlace) {
    args.scenarioSource = std::make_shared<NE::ScriptSource>(NE::ScriptSource{"data/chapter", {3, 4}});
    Run({"分岐|b1|A/あ/a/a|B/い/b/b", "ラベル|A"});
    for (const auto& [branchId, label] : {std::pair<std::string, std::string>{"b1", "B"}, {"zz", "A"}}) {
        try {
            NovelManager::SelectBranchMenu(branchId, 2, label);
            FAIL() << "expected an error for " << branchId << "/" << label;
        } catch (const NE::ScriptDataException& error) {
            EXPECT_TRUE(NE::DescribeError(error).starts_with("data/chapter:3: ")) << NE::DescribeError(error);
            EXPECT_NE(NE::DescribeError(error).find("\n    分岐\tb1\t"), std::string::npos);
        }
        EXPECT_EQ(Ctx().Story().GetBranchResult("b1"), 0);  // nothing recorded
    }
    args.scenarioSource = nullptr;
}

TEST_F(LineStepTest, NamePlateKeywordReachesTheMissingClassError) {
    Start({"ネームプレート|a"});
    EXPECT_THROW(NovelManager::Play(), NE::GeneralException);
}

TEST_F(LineStepTest, ADuplicateLabelStopsBeforeAnyContextExists) {
    Run({"ラベル|A", "NULL"});
    NE::Context* before = NovelManager::GetContext();
    auto bad = std::make_shared<NE::ScriptData>(Script({"ラベル|A", "ラベル| A "}));
    args.scenarioData = bad;
    try {
        NovelManager::Initialize(args);
        FAIL() << "expected the duplicate-label error";
    } catch (const NE::ScriptDataException& error) {
        EXPECT_STREQ(error.what(), "duplicate label. line=1,value= A ");
    }
    EXPECT_EQ(NovelManager::GetContext(), before);
}

TEST_F(LineStepTest, EveryCommandEmptiesTheMessageBoxAndRunsTheNamePlateDecision) {
    std::vector<std::string> seen;
    NovelManager::namePlateEffect = [&](PlayMode mode, NE::Context& context) {
        seen.push_back(std::to_string(context.currentLine) + "@" + std::to_string(static_cast<int>(mode)));
    };
    Run({"NULL", "SE停止", "テキスト|s|a|a|a"});
    NovelManager::namePlateEffect = nullptr;
    EXPECT_THAT(seen, ElementsAre("0@1", "1@1", "2@1"));
}

// Each flag is set while a line types and applies to that line's completion.
TEST_F(LineStepTest, TheCompletionFollowsTheScreenFlags) {
    Run({"テキスト|s|a|a|a", "テキスト|s|b|b|b", "テキスト|s|c|c|c"});
    NE::ScenarioScreenFlags::unloadFlg = true;
    Tap();  // completes line 0; the flag keeps the line
    EXPECT_FALSE(NE::ScenarioScreenFlags::unloadFlg);
    EXPECT_EQ(Ctx().currentLine, 0);

    NovelManager::Play();
    NE::ScenarioScreenFlags::backlogJumpLine = 0;
    Tap();
    EXPECT_EQ(NE::ScenarioScreenFlags::backlogJumpLine, -1);
    EXPECT_EQ(Ctx().currentLine, 0);

    NovelManager::Play();
    NE::ScenarioScreenFlags::unCurrentLineFlg = true;
    Ctx().currentLine =
        2;  // moved meanwhile (a language switch re-renders); the flag uses the command's line
    Tap();
    EXPECT_FALSE(NE::ScenarioScreenFlags::unCurrentLineFlg);
    EXPECT_EQ(Ctx().currentLine, 1);
}

// A flag set while play waits at a line that has completed has no completion left to apply to: the next
// line starts without it. Kept, it would send a jump one line past its label after a language switch,
// hold a line back once after the options close, and show the line replayed from the backlog twice.
TEST_F(LineStepTest, AFlagSetAfterTheLineCompletedIsDroppedWhenTheNextLineStarts) {
    const std::pair<const char*, std::function<void()>> flags[] = {
        {"language switch", [] { NE::ScenarioScreenFlags::unCurrentLineFlg = true; }},
        {"options closed", [] { NE::ScenarioScreenFlags::unloadFlg = true; }},
        {"backlog line", [] { NE::ScenarioScreenFlags::backlogJumpLine = 3; }},
    };
    for (const auto& [name, set] : flags) {
        Run({"テキスト|s|a|a|a", "ジャンプ|L", "テキスト|s|x|x|x", "ラベル|L", "テキスト|s|b|b|b", "NULL"});
        Tap();  // line 0 shown in full
        Take();
        set();
        Tap();
        EXPECT_THAT(Take(), ElementsAre("exec 1 ジャンプ", "exec 4 テキスト")) << name;
        Tap();
        EXPECT_EQ(Ctx().currentLine, 5) << name;
        EXPECT_EQ(NE::ScenarioScreenFlags::backlogJumpLine, -1) << name;
        EXPECT_FALSE(NE::ScenarioScreenFlags::unloadFlg || NE::ScenarioScreenFlags::unCurrentLineFlg) << name;
    }
}

}  // namespace
}  // namespace Quenbrook::Testing

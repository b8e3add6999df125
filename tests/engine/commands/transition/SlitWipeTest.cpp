// "トランジション002": the slit wipe as drawn over time, its layer, undo line, modes and errors.
#include <gtest/gtest.h>

#include "assets/AssetBundleManager.h"
#include "engine/NovelException.h"
#include "engine/command/CommandClasses.h"
#include "engine/command/CommandFactory.h"
#include "engine/commands/transition/TimeFade.h"
#include "engine/commands/transition/TransitionFixture.h"
#include "engine/layer/LayerManager.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"

namespace Quenbrook::Testing {
namespace {

using NE::LayerManager;

// Plays wipe lines through the interpreter, steps time with Frames and judges the result by the
// pixels drawn, the object on layer 901, the logged events and the undo line on top of the
// history. Take hands over the events since the last call and empties the log, so tests call it
// once after Run to drop the events of the start. A slit stays on its layer after its run, which
// is why several tests look at what the next line does with it.
constexpr float SLIT = 901;

class SlitWipeTest : public TransitionFixture {
  protected:
    // The cast is to a reference, so it throws std::bad_cast when the current command is of
    // another class. Call it only while a slit line is the current one.
    NE::Command::Transition002& Command() {
        return dynamic_cast<NE::Command::Transition002&>(*NE::NovelManager::CurrentCommand());
    }
    void ExpectAllWhite() {
        Draw();
        EXPECT_TRUE(RowsWhite(0, 539));
    }
    void ExpectAllBlack() {
        Draw();
        EXPECT_TRUE(RowsBlack(0, 539));
    }
};

// The drawings expected from one line at 0, 0.5 and 1 s, written as SlitRow returns them: four
// characters for each slit.
struct Wipe {
    const char* line;
    const char* start;
    const char* half;
    const char* end;
};

// Transparent (0) uncovers the screen, opaque (1) covers it; rightwards (0) the edge in each slit runs
// from its left side to its right, leftwards (1) the other way.
TEST_F(SlitWipeTest, EachTypeAndDirectionAtTheStartHalfWayAndTheEnd) {
    // With 4 slits a band is 240 pixels wide. Half way through a rightward uncovering the edge
    // stands 120 pixels in, so the two left quarters are clear and the two right ones still black:
    // "..##".
    const Wipe wipes[] = {
        {"トランジション002|1|4|0|0", "################", "..##..##..##..##", "................"},
        {"トランジション002|1|4|0|1", "################", "##..##..##..##..", "................"},
        {"トランジション002|1|4|1|0", "................", "##..##..##..##..", "################"},
        {"トランジション002|1|4|1|1", "................", "..##..##..##..##", "################"},
    };
    for (const Wipe& wipe : wipes) {
        SCOPED_TRACE(wipe.line);
        Run({wipe.line, "NULL"});
        Take();
        EXPECT_EQ(SlitRow(4), wipe.start);
        Frames(32);
        EXPECT_EQ(SlitRow(4), wipe.half);
        EXPECT_TRUE(Take().empty());  // still running
        Frames(32);
        EXPECT_EQ(SlitRow(4), wipe.end);
        EXPECT_EQ(Take(), (std::vector<std::string>{"exec 1 NULL", "complete"}));
    }
}

TEST_F(SlitWipeTest, ADurationAloneWipesInTenTransparentSlitsRightwards) {
    Run({"トランジション002|0.5"});
    EXPECT_EQ(Command().splitCount, 10);
    ASSERT_NE(Command().material, nullptr);
    EXPECT_EQ(Command().material->GetFloat("_Split"), 10);
    EXPECT_EQ(Command().material->GetFloat("_FadeType"), 0);
    EXPECT_EQ(Command().material->GetFloat("_Reverse"), 0);
    Frames(16);
    // 16 frames are 0.25 s, half of the 0.5 s. Ten slits of four samples make 40 characters.
    EXPECT_EQ(SlitRow(10), "..##..##..##..##..##..##..##..##..##..##");
}

TEST_F(SlitWipeTest, TheSlitCoversTheWholeSurfaceOnTheSlitLayer) {
    Run({"トランジション002|1|3|1|0"});
    EXPECT_EQ(LayerManager::GetItem(SLIT), NE::LayerItem::TRANSITION);
    const Platform::Rect rect = LayerManager::Get(SLIT)->Transform().WorldRect();
    EXPECT_EQ(rect, (Platform::Rect{0, 0, 960, 540}));
    EXPECT_FLOAT_EQ(LayerManager::Get(SLIT)->Transform().localPosition().z, -100);
}

TEST_F(SlitWipeTest, ACoverStaysUntilADurationOfZeroRemovesItAtOnce) {
    Run({"トランジション002|0.5|6|1|0", "テキスト|a", "トランジション002|0", "NULL"});
    Frames(32);
    Tap();  // the text line shows in full
    ExpectAllBlack();
    Take();
    // This tap leaves the text line. The wipe of 0 s then finishes with no frame in between, so
    // its start, the next line and the completion are all in one Take.
    Tap();
    EXPECT_EQ(Take(), (std::vector<std::string>{"exec 2 トランジション002", "exec 3 NULL", "complete"}));
    EXPECT_FALSE(LayerManager::Contains(SLIT));
    ExpectAllWhite();
}

TEST_F(SlitWipeTest, ANewWipeReplacesTheSlitLeftByTheLastOne) {
    Run({"トランジション002|0.5|6|1|0", "トランジション002|0.5|3|0|1"});
    Frames(32);  // the cover is done and the uncovering starts over it
    // Kept to show further down that the finished wipe is still this object and not a new one.
    const uint64_t second = LayerManager::Get(SLIT)->Id();
    // Carries out pending destroys first, so that a replaced slit still waiting for its end is not
    // counted as a child.
    Platform::GameObject::ProcessDestroys();
    EXPECT_EQ(Surface()->ChildCount(), 1);
    EXPECT_EQ(SlitRow(3), "############");
    Frames(16);
    // Leftwards the edge starts at the right side of each slit, so half way the right half is
    // clear and the left half still black.
    EXPECT_EQ(SlitRow(3), "##..##..##..");
    Frames(16);
    ExpectAllWhite();
    EXPECT_EQ(LayerManager::Get(SLIT)->Id(), second);  // the finished slit stays, drawing nothing
}

TEST_F(SlitWipeTest, TheUndoLinePlaysTheWipeBackwards) {
    // The undo line holds the line number, the keyword, the duration, the slit count and then the
    // type and direction, both flipped: an uncovering to the right (0, 0) is undone by a covering
    // to the left (1, 1). Values the line left out are written with their defaults, so a lone "2"
    // comes back with 10 slits, and numbers are written as read, so "1.50" becomes "1.5".
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"トランジション002|0.8|10|0|0", {"0", "トランジション002", "0.8", "10", "1", "1"}},
        {"トランジション002|0.5|3|1|1", {"0", "トランジション002", "0.5", "3", "0", "0"}},
        {"トランジション002|2", {"0", "トランジション002", "2", "10", "1", "1"}},
        {"トランジション002|0", {"0", "トランジション002", "0", "10", "1", "1"}},
        // Other numbers are transparent and rightwards, and undo as such.
        {"トランジション002|1.50|4|7|-1", {"0", "トランジション002", "1.5", "4", "1", "1"}},
    };
    for (const auto& [line, undo] : cases) {
        SCOPED_TRACE(line);
        Run({line});
        EXPECT_EQ(Top(), undo);
    }
}

TEST_F(SlitWipeTest, RewindCoversWhatTheWipeUncoveredFiveTimesFaster) {
    Run({"トランジション002|0.5|4|0|0", "テキスト|a"});
    Frames(32);
    Tap();
    ExpectAllWhite();
    NE::NovelManager::RewindStart();
    // Gives up after 20 frames, so a rewind that never arrives fails the assertion below instead
    // of hanging the test. The assertion also makes the cast in Command() valid.
    for (int i = 0; i < 20 && NE::NovelManager::CurrentCommand()->Keyword() != "トランジション002"; ++i) {
        Frames(1);
    }
    ASSERT_EQ(NE::NovelManager::CurrentCommand()->Keyword(), "トランジション002");
    EXPECT_EQ(Command().fadeType, Trasition::SlitFadeType::Opaque);
    EXPECT_EQ(Command().fadeDirection, Trasition::SlitDirection::Left);
    // At five times the pace the 0.5 s of the undo line take 0.1 s.
    Frames(6);  // 0.1 s after the undo line started
    ExpectAllBlack();
}

TEST_F(SlitWipeTest, ForwardPlayRunsEvenAWipeOfZeroSecondsAndFiveTimesFaster) {
    Start({"トランジション002|0", "トランジション002|1|4|1|0", "テキスト|a"});
    Ctx().AddReadLine(2);
    NE::NovelManager::ForwardStart();
    EXPECT_TRUE(LayerManager::Contains(SLIT));  // a transparent wipe over 0 s, not a removal
    Frames(1);
    // Both wipe lines share a keyword, so the duration parameter tells them apart: "1" belongs to
    // the second line.
    EXPECT_EQ(NE::NovelManager::CurrentCommand()->parameters()[1], "1");
    Frames(6);  // 0.1 s: half of the 0.2 s
    EXPECT_EQ(SlitRow(4), "##..##..##..##..");
    // 13 frames since the check above are about 0.203 s, just past the 0.2 s the wipe takes.
    Frames(7);
    EXPECT_EQ(NE::NovelManager::CurrentCommand()->Keyword(), "テキスト");
    ExpectAllBlack();
}

TEST_F(SlitWipeTest, SkipPlayDrawsNothingButKeepsTheUndoLines) {
    Start({"トランジション002|0.5|4|1|0", "トランジション002|0", "NULL"});
    NE::NovelManager::Skip(2);
    EXPECT_FALSE(LayerManager::Contains(SLIT));
    EXPECT_EQ(Ctx().currentLine, 2);
    EXPECT_EQ(Ctx().history.Count(), 4u);
    ExpectAllWhite();
}

TEST_F(SlitWipeTest, ATapDoesNotShortenTheWipe) {
    Run({"トランジション002|1|4|1|0", "NULL"});
    Take();
    Frames(16);
    // The tap comes at 0.25 s. Another 16 frames make 0.5 s, and the picture is exactly half
    // covered, as it would be without the tap. The last 32 frames then finish the line with no
    // second tap.
    EXPECT_TRUE(Tap());
    Frames(16);
    EXPECT_EQ(SlitRow(4), "##..##..##..##..");
    Frames(32);
    EXPECT_EQ(Take(), (std::vector<std::string>{"exec 1 NULL", "complete"}));
}

TEST_F(SlitWipeTest, BadLinesStopWithTheirMessages) {
    // The duration is the one parameter a line must have. A slit count of 0 or -2 reads as a
    // number but is refused with a message of its own, while the type and direction are refused
    // only when they are not numbers.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"トランジション002", "invalid parameters : トランジション002"},
        {"トランジション002|soon", "invalid number. value=soon"},
        {"トランジション002|1|many", "invalid number. value=many"},
        {"トランジション002|1|4|x", "invalid number. value=x"},
        {"トランジション002|1|4|0|y", "invalid number. value=y"},
        {"トランジション002|1|0", "invalid slit count. value=0"},
        {"トランジション002|1|-2|0|0", "invalid slit count. value=-2"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(PlayError<ScriptDataException>(line), message);
        EXPECT_FALSE(LayerManager::Contains(SLIT));
    }
}

TEST_F(SlitWipeTest, AMissingMaterialFailsNamingItAndKeepsTheSlitThatWasThere) {
    Run({"トランジション002|0.5|4|1|0", "テキスト|a", "トランジション002|0.5|4|0|0"});
    Frames(32);
    Tap();  // the text line shows in full
    const uint64_t cover = LayerManager::Get(SLIT)->Id();
    // Writing the archive also unloads the copy in memory, so the third line has to load its
    // material from the new file, which has none.
    WriteTransitionArchive(true, false);
    // The tap leaves the text line and starts the failing wipe, so the error comes out of Tap
    // itself.
    EXPECT_EQ(ErrorOf<AssetBundleError>([this] { Tap(); }),
              "fail load asset. assetBundle=transition,asset=SlitMaterial001");
    EXPECT_EQ(Ctx().currentLine, 2);
    // The old slit may go only once the new material is loaded. Removing it first would uncover
    // the screen on a failed line.
    EXPECT_EQ(LayerManager::Get(SLIT)->Id(), cover);
    // Runs pending destroys, so the count below would show both a cover marked for removal and a
    // half-built slit left behind.
    Platform::GameObject::ProcessDestroys();
    EXPECT_EQ(Surface()->ChildCount(), 1);
    ExpectAllBlack();
}

TEST_F(SlitWipeTest, TimeFadeHasNoKeywordButWipesLikeTheSlitCommand) {
    EXPECT_NE(NE::CommandClasses::Find("Quenbrook.NovelEngine.Command.TimeFade"), nullptr);
    // The class can be found by its full name, but a script line needs a keyword, so the test
    // registers one before playing it.
    NE::CommandFactory::Register("タイムフェード", "Quenbrook.NovelEngine.Command.TimeFade");
    Run({"タイムフェード|1|4|1|1", "NULL"});
    EXPECT_NE(dynamic_cast<NE::Command::TimeFade*>(NE::NovelManager::CurrentCommand()), nullptr);
    Frames(32);
    EXPECT_EQ(SlitRow(4), "..##..##..##..##");
    // The undo line carries the slit command's keyword, not the one registered here, so undoing
    // goes through "トランジション002".
    EXPECT_EQ(Top(), (std::vector<std::string>{"0", "トランジション002", "1", "4", "0", "0"}));
}

}  // namespace
}  // namespace Quenbrook::Testing

// "トランジション001": the shutter's look over time, its layer, undo line, modes and errors.
#include <gtest/gtest.h>

#include "assets/AssetBundleManager.h"
#include "engine/NovelException.h"
#include "engine/commands/transition/TransitionFixture.h"
#include "engine/layer/LayerManager.h"
#include "platform/object/GameObject.h"

namespace Quenbrook::Testing {
namespace {

using NE::LayerManager;

constexpr float SHUTTER = 902;

class ShutterTest : public TransitionFixture {
  protected:
    // Rows counted from the top: the top half reaches down to `topEdge`, the bottom half up to
    // `bottomEdge`; what lies between shows the white backdrop.
    void ExpectHalvesAt(int topEdge, int bottomEdge) {
        Draw();
        if (topEdge >= 0) {
            EXPECT_TRUE(RowsBlack(0, topEdge)) << "top half down to row " << topEdge;
        }
        if (bottomEdge <= 539) {
            EXPECT_TRUE(RowsBlack(bottomEdge, 539)) << "bottom half up to row " << bottomEdge;
        }
        EXPECT_TRUE(RowsWhite(topEdge + 2, bottomEdge - 2))
            << "clear between rows " << topEdge << " and " << bottomEdge;
    }
    void ExpectClosed() {
        Draw();
        EXPECT_TRUE(RowsBlack(0, 539));
    }
    void ExpectOpen() {
        Draw();
        EXPECT_TRUE(RowsWhite(0, 539));
    }
};

// The picture is 300 high: closed halves sit 132 above and below the middle and cover the screen, open
// ones 432 away, off it.
TEST_F(ShutterTest, ClosingMovesTheHalvesTogetherOverTheDurationAndLeavesThemClosed) {
    Run({"トランジション001|1|0.5|0", "NULL"});
    Take();
    EXPECT_TRUE(LayerManager::Contains(SHUTTER));
    EXPECT_EQ(LayerManager::GetItem(SHUTTER), NE::LayerItem::TRANSITION);
    ExpectOpen();
    Frames(16);  // 0.25 s: the halves' centres at 282 from the middle, 150 of their 300 on screen
    ExpectHalvesAt(137, 402);
    EXPECT_EQ(Ctx().currentLine, 0);  // the line is still running
    Frames(16);
    ExpectClosed();
    EXPECT_EQ(Take(), (std::vector<std::string>{"exec 1 NULL", "complete"}));
    EXPECT_TRUE(LayerManager::Contains(SHUTTER));
}

TEST_F(ShutterTest, OpeningReusesTheClosedShutterAndTheRemoveFlagTakesItAway) {
    Run({"トランジション001|1|0.5|0", "トランジション001|2|1|1", "NULL"});
    Take();
    Frames(32);
    const uint64_t shutter = LayerManager::Get(SHUTTER)->Id();
    ExpectClosed();
    Frames(32);  // half of the opening
    EXPECT_EQ(LayerManager::Get(SHUTTER)->Id(), shutter);
    ExpectHalvesAt(137, 402);
    Frames(32);
    EXPECT_FALSE(LayerManager::Contains(SHUTTER));
    ExpectOpen();
    EXPECT_EQ(Take(), (std::vector<std::string>{"exec 1 トランジション001", "exec 2 NULL", "complete"}));
}

TEST_F(ShutterTest, TheUndoLineRunsTheOtherWayAndFlipsTheRemoveFlag) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"トランジション001|1|0.5|0", {"0", "トランジション001", "2", "0.5", "1"}},
        {"トランジション001|2|1.25|1", {"0", "トランジション001", "1", "1.25", "0"}},
        {"トランジション001|0|3|5", {"0", "トランジション001", "1", "3", "0"}},
        // The numbers count as read: "01" closes, so its undo opens.
        {"トランジション001|01|0.5|00", {"0", "トランジション001", "2", "0.5", "1"}},
    };
    for (const auto& [line, undo] : cases) {
        SCOPED_TRACE(line);
        Run({line});
        EXPECT_EQ(Top(), undo);
    }
}

TEST_F(ShutterTest, RewindOpensAClosedShutterFiveTimesFasterAndRemovesIt) {
    Run({"トランジション001|1|0.5|0", "テキスト|a"});
    Frames(32);
    Tap();  // the text line shows in full
    ExpectClosed();
    NE::NovelManager::RewindStart();  // the text line first, then, 0.1 s later, the shutter's undo line
    for (int i = 0; i < 20 && NE::NovelManager::CurrentCommand()->Keyword() != "トランジション001"; ++i) {
        Frames(1);
    }
    ASSERT_EQ(NE::NovelManager::CurrentCommand()->Keyword(), "トランジション001");
    Frames(2);
    Draw();
    EXPECT_TRUE(RowsBlack(0, 100));
    EXPECT_TRUE(RowsWhite(200, 340));
    Frames(5);  // 0.11 s since the undo line started: done
    EXPECT_FALSE(LayerManager::Contains(SHUTTER));
    ExpectOpen();
}

TEST_F(ShutterTest, ForwardPlayClosesFiveTimesFaster) {
    Start({"トランジション001|1|0.5|0", "テキスト|a"});
    Ctx().AddReadLine(1);
    NE::NovelManager::ForwardStart();
    Frames(3);
    EXPECT_EQ(NE::NovelManager::CurrentCommand()->Keyword(), "トランジション001");
    Frames(4);  // 0.11 s
    EXPECT_EQ(NE::NovelManager::CurrentCommand()->Keyword(), "テキスト");
    ExpectClosed();
}

TEST_F(ShutterTest, SkipPlayShowsNothingButKeepsTheUndoLine) {
    Start({"トランジション001|1|0.5|1", "NULL", "NULL"});
    NE::NovelManager::Skip(1);
    EXPECT_FALSE(LayerManager::Contains(SHUTTER));
    EXPECT_EQ(Ctx().currentLine, 1);
    EXPECT_EQ(Ctx().history.Count(), 3u);  // lines 0, 0 again and 1
}

TEST_F(ShutterTest, ATapNeitherShortensTheShutterNorMakesItWaitAfterwards) {
    Run({"トランジション001|1|0.5|0", "NULL"});
    Take();
    Frames(8);
    EXPECT_TRUE(Tap());
    EXPECT_EQ(Ctx().currentLine, 0);
    Frames(8);
    ExpectHalvesAt(137, 402);
    Frames(16);
    EXPECT_EQ(Take(), (std::vector<std::string>{"exec 1 NULL", "complete"}));  // no second tap needed
}

TEST_F(ShutterTest, BadLinesStopWithTheirMessagesAndLeaveNoLayer) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"トランジション001|1|0.5", "invalid parameters : トランジション001\t1\t0.5"},
        {"トランジション001|1|0.5|0|9", "invalid parameters : トランジション001\t1\t0.5\t0\t9"},
        {"トランジション001|close|0.5|0", "invalid number. value=close"},
        {"トランジション001|1|half|0", "invalid number. value=half"},
        {"トランジション001|1|0.5|yes", "invalid number. value=yes"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(PlayError<ScriptDataException>(line), message);
        EXPECT_FALSE(LayerManager::Contains(SHUTTER));
        EXPECT_EQ(Ctx().history.Count(), 0u);
    }
}

TEST_F(ShutterTest, AMissingPictureFailsNamingTheArchiveAndTheAsset) {
    WriteTransitionArchive(false, true);
    EXPECT_EQ(PlayError<AssetBundleError>("トランジション001|1|0.5|0"),
              "fail load asset. assetBundle=transition,asset=transition_001");
    EXPECT_FALSE(LayerManager::Contains(SHUTTER));
    EXPECT_EQ(Surface()->ChildCount(), 0);
}

}  // namespace
}  // namespace Quenbrook::Testing

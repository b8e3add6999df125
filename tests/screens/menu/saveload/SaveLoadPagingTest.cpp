// The two pages of slots: what each holds, and where the arrows, swipes and taps leave the strip.
#include <string>
#include <vector>

#include "app/input/InputManager.h"
#include "screens/menu/saveload/SaveLoadTestSupport.h"

namespace Quenbrook::Testing {
namespace {

// Checks the strip that carries the slots: which slots each page holds, and where arrows, swipes
// and taps leave it. Sequences of moves are rows of a table run by one parameterised test, which
// waits for the strip to rest and then compares the page, the strip's position, the lit dot and
// the tween id, so these cannot drift apart unnoticed. Separate tests cover input during a move or
// a dialog, and the page a new visit starts on.
TEST_F(SaveLoadTest, SixSlotsOnTheFirstPageFourOnTheSecondAndTwoDots) {
    OpenFromHome();
    for (int page = 0; page < 2; ++page) {
        GameObject* panel = ScreenObject("data" + std::to_string(page));
        ASSERT_NE(panel, nullptr);
        std::vector<std::string> names;
        // Names are gathered in child order and compared as a list, so a slot in the wrong place
        // fails like a missing one.
        for (int i = 0; i < panel->ChildCount(); ++i) {
            names.push_back(panel->GetChild(i)->name);
        }
        const std::vector<std::string> first{"save01", "save02", "save03", "save04", "save05", "save06"};
        const std::vector<std::string> second{"save07", "save08", "save09", "save10"};
        EXPECT_EQ(names, page == 0 ? first : second);
    }
    EXPECT_EQ(ScreenView().pagerList.size(), 2u);
    EXPECT_EQ(LitDot(), 0);
    // The second page sits one page width to the right of the first.
    EXPECT_FLOAT_EQ(SlotButton(7).Transform().WorldRect().x - SlotButton(1).Transform().WorldRect().x,
                    SaveLoadView::panelWidth);
}

// Arrows and swipes only start a move; Settle and HalfWay decide how far it gets before the next
// step comes.
enum class Step { LeftArrow, RightArrow, SwipeLeft, SwipeRight, SwipeUp, Settle, HalfWay };

struct PagingCase {
    const char* name;
    std::vector<Step> steps;
    int page;  // shown at the end, once the strip rests
};

class SaveLoadPagingTest : public SaveLoadTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(SaveLoadPagingTest, EndsOnItsPage) {
    OpenFromHome();
    for (Step step : GetParam().steps) {
        switch (step) {
            case Step::LeftArrow:
                PressScreenButton("leftbutton");
                break;
            case Step::RightArrow:
                PressScreenButton("rightbutton");
                break;
            case Step::SwipeLeft:
            case Step::SwipeRight:
            case Step::SwipeUp: {
                const auto direction = step == Step::SwipeLeft    ? SlideDirection::Left
                                       : step == Step::SwipeRight ? SlideDirection::Right
                                                                  : SlideDirection::Upper;
                // The handler is called directly and only the direction is filled in, so the cases
                // test the screen's answer to a swipe and not how a gesture is recognised.
                ScreenView().OnSwipe(nullptr, SlideEventArgs({}, {}, 0, 0, direction));
                break;
            }
            case Step::Settle:
                WaitForMove();
                break;
            case Step::HalfWay:
                // Stops in the middle of the move, so the next step arrives while the strip is
                // still under way.
                Advance(SaveLoadView::MOVE_SECONDS / 2);
                break;
        }
    }
    WaitForMove();
    EXPECT_EQ(ScreenView().ShownPage(), GetParam().page);
    // Page 1 rests at minus one panel width. For page 0 the product is negative zero, which
    // EXPECT_FLOAT_EQ takes as equal to 0.
    EXPECT_FLOAT_EQ(StripX(), -SaveLoadView::panelWidth * float(GetParam().page));
    EXPECT_EQ(LitDot(), GetParam().page);
    // At rest no tween may be left registered.
    EXPECT_EQ(ScreenView().tweenId, -1);
}

// Without a Settle between them, a second step meets a running move. In the last row the left
// arrow comes half way to page 1 and is dropped; had it been obeyed or queued, the strip would end
// on page 0.
INSTANTIATE_TEST_SUITE_P(
    Moves, SaveLoadPagingTest,
    ::testing::Values(
        PagingCase{"NoPageBeforeTheFirst", {Step::LeftArrow}, 0},
        PagingCase{"RightArrowGoesOn", {Step::RightArrow}, 1},
        PagingCase{"NoPageAfterTheLast", {Step::RightArrow, Step::Settle, Step::RightArrow}, 1},
        PagingCase{"AndBack", {Step::RightArrow, Step::Settle, Step::LeftArrow}, 0},
        PagingCase{"SwipesMoveLikeTheArrows",
                   {Step::SwipeLeft, Step::Settle, Step::SwipeRight, Step::Settle, Step::SwipeLeft},
                   1},
        PagingCase{"OtherDirectionsAreIgnored", {Step::SwipeUp}, 0},
        PagingCase{"AMoveDuringAMoveIsIgnored", {Step::RightArrow, Step::HalfWay, Step::LeftArrow}, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SaveLoadTest, TapsDuringAMoveAndSwipesDuringADialogAreIgnored) {
    OpenFromHome();
    PressScreenButton("rightbutton");
    // Leaves the strip part of the way, so the tap falls inside the move.
    Advance(0.2);
    TapSlot(1);  // an empty slot: in load mode its dialog would open
    EXPECT_EQ(ScreenView().OpenDialog(), nullptr);
    WaitForMove();

    TapSlot(8);
    ASSERT_NE(ScreenView().OpenDialog(), nullptr);
    ScreenView().OnSwipe(nullptr, SlideEventArgs({}, {}, 0, 0, SlideDirection::Right));
    WaitForMove();
    EXPECT_EQ(ScreenView().ShownPage(), 1);
    PressDialogButton(Ui(LocalizeText::ID_DONE));
    // The same swipe as the one ignored above. That it now leads to page 0 shows the open dialog
    // was what held it back.
    ScreenView().OnSwipe(nullptr, SlideEventArgs({}, {}, 0, 0, SlideDirection::Right));
    WaitForMove();
    EXPECT_EQ(ScreenView().ShownPage(), 0);
}

// Loading the scene anew forgets the page, unlike the rebuild after a save, which keeps it.
TEST_F(SaveLoadTest, ANewVisitStartsOnTheFirstPage) {
    OpenFromHome();
    PressScreenButton("rightbutton");
    WaitForMove();
    SceneManager::LoadScene("SaveLoad", false, Platform::LoadMode::Single);
    Frames(3);
    EXPECT_EQ(ScreenView().ShownPage(), 0);
    EXPECT_EQ(LitDot(), 0);
}

}  // namespace
}  // namespace Quenbrook::Testing

// Touch and key input: slides classified into swipes and flicks with directions, resets, held keys.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/input/InputManager.h"

namespace Quenbrook::Testing {
namespace {

// Feeds scripted presses, moves and key events through the engine and checks what the input
// manager reports. Slides are sorted by length into taps, flicks and swipes and given a direction,
// while key handlers run on each frame in which their key is held. Handlers live in the shared
// manager, so Reset in SetUp gives each test an empty set; handlers then write into the fixture's
// vectors or into locals of the test.
class InputManagerTest : public AppWorldTest {
  protected:
    void SetUp() override {
        AppWorldTest::SetUp();
        InputManager::Initialize();
        // Needs the manager that Initialize has just set up.
        InputManager::Reset();
    }
    // A press at `from` in one frame and the release at `to` some frames later.
    void Slide(Platform::Vector2 from, Platform::Vector2 to, int framesBetween = 3) {
        Push(Platform::InputEventType::PointerDown, from);
        // The press gets a frame of its own, so its start time and position are recorded before
        // the pointer moves. The release is seen framesBetween + 1 frames after the press.
        Step();
        Push(Platform::InputEventType::PointerMove, to);
        Step(framesBetween);
        Push(Platform::InputEventType::PointerUp, to);
        Step();
    }
    std::vector<SlideDirection> swipes;
    std::vector<SlideDirection> flicks;
    void ListenToBoth() {
        InputManager::AddSwipeEvent(
            [this](void*, const SlideEventArgs& e) { swipes.push_back(e.direction); });
        InputManager::AddFlickEvent(
            [this](void*, const SlideEventArgs& e) { flicks.push_back(e.direction); });
    }
};

TEST_F(InputManagerTest, InitializeNamesTheObjectAndBuildsTheParts) {
    InputManager& manager = InputManager::Instance();
    EXPECT_TRUE(manager.Initialized);
    EXPECT_EQ(manager.gameObject().name, "InputManager");
    EXPECT_EQ(InputManager::GetSlideTouch().SlideDistance, 250);
    EXPECT_EQ(InputManager::GetSlideTouch().MinDistance, 40);
    EXPECT_EQ(InputManager::GetSwipe().Way, SlideTouchWay::WAY_4);
    // With no handler added the manager has no slide event; ListenToBoth in the next test turns
    // this to true.
    EXPECT_FALSE(manager.slideEvent);
}

TEST_F(InputManagerTest, SlideLengthDecidesBetweenTapFlickAndSwipe) {
    ListenToBoth();
    EXPECT_TRUE(InputManager::Instance().slideEvent);
    // 39 pixels is one short of MinDistance (40), so this counts as neither kind.
    Slide({100, 100}, {139, 100});
    EXPECT_TRUE(swipes.empty());
    EXPECT_TRUE(flicks.empty());
    // 100 pixels lies between 40 and 250: a flick.
    Slide({100, 100}, {200, 100});
    EXPECT_EQ(flicks, std::vector<SlideDirection>{SlideDirection::Right});
    // 300 pixels is more than SlideDistance (250): a swipe, to the left because x falls.
    Slide({500, 100}, {200, 100});
    EXPECT_EQ(swipes, std::vector<SlideDirection>{SlideDirection::Left});
    Slide({100, 100}, {100, 350});  // exactly 250: still a flick
    EXPECT_EQ(flicks.back(), SlideDirection::Upper);
}

TEST_F(InputManagerTest, SlideOfAKindWithoutHandlerRaisesNothing) {
    InputManager::AddSwipeEvent([this](void*, const SlideEventArgs& e) { swipes.push_back(e.direction); });
    // The slide is 100 pixels long. It must not be handed to the swipe handler just because that
    // is the only one there.
    Slide({100, 100}, {200, 100});  // a flick, and nobody listens to flicks
    EXPECT_TRUE(swipes.empty());
}

TEST_F(InputManagerTest, EventCarriesThePositionsTimesAndSender) {
    const SlideTouch* sender = nullptr;
    Platform::Vector3 start{}, end{};
    double duration = 0;
    InputManager::AddSwipeEvent([&](void* from, const SlideEventArgs& e) {
        // The sender arrives as an untyped pointer. It is compared by address with the manager's
        // own SlideTouch below.
        sender = static_cast<const SlideTouch*>(from);
        start = e.startPos;
        end = e.endPos;
        duration = e.endTime - e.startTime;
    });
    Slide({600, 300}, {200, 280}, 5);
    EXPECT_EQ(sender, &InputManager::GetSlideTouch());
    EXPECT_EQ(start.x, 600);
    EXPECT_EQ(start.y, 300);
    EXPECT_EQ(end.x, 200);
    // Five frames between press and release, plus the frame that delivers the release, make six.
    EXPECT_NEAR(duration, 6 * FRAME, 1e-9);
}

TEST_F(InputManagerTest, FourWayDirection) {
    struct Case {
        Platform::Vector3 end;
        SlideDirection expected;
    };
    // The axis with the larger distance decides: (200, 300) goes up and (300, 200) goes right.
    // When both are equal, as in (200, 200) or (-5, 5), there is no direction.
    for (const Case& c :
         {Case{{200, 300, 0}, SlideDirection::Upper}, Case{{300, 200, 0}, SlideDirection::Right},
          Case{{-300, 10, 0}, SlideDirection::Left}, Case{{10, -300, 0}, SlideDirection::Down},
          Case{{200, 200, 0}, SlideDirection::NONE}, Case{{-5, 5, 0}, SlideDirection::NONE}}) {
        EXPECT_EQ(SlideTouch::GetDirection4Way({0, 0, 0}, c.end), c.expected) << c.end.x << "," << c.end.y;
    }
}

TEST_F(InputManagerTest, ResetDropsTheHandlersOfThePreviousScreenButKeepsAPressInProgress) {
    ListenToBoth();
    Push(Platform::InputEventType::PointerDown, {100, 100});
    Step();
    InputManager::Reset();  // the next screen starts
    EXPECT_FALSE(InputManager::Instance().slideEvent);
    std::vector<SlideDirection> next;
    InputManager::AddSwipeEvent([&](void*, const SlideEventArgs& e) { next.push_back(e.direction); });
    // The release is 400 pixels above the press made before Reset. Over 250, it is a swipe, and it
    // can only be measured if the start position survived.
    Push(Platform::InputEventType::PointerUp, {100, 500});
    Step();
    EXPECT_TRUE(swipes.empty());
    EXPECT_EQ(next, std::vector<SlideDirection>{SlideDirection::Upper});  // measured from the earlier press
}

TEST_F(InputManagerTest, RemovedHandlerIsNotCalled) {
    const int id = InputManager::AddFlickEvent(
        [this](void*, const SlideEventArgs& e) { flicks.push_back(e.direction); });
    // Handlers are removed by the id that adding them returned.
    InputManager::RemoveFlickEvent(id);
    Slide({100, 100}, {200, 100});
    EXPECT_TRUE(flicks.empty());
}

TEST_F(InputManagerTest, KeyHandlersFireEveryFrameWhileTheKeyIsHeld) {
    int pointer = 0, space = 0, down = 0;
    KeyInput& keys = InputManager::GetKeyInput();
    keys.keyEventList[KEY_MOUSE0].Subscribe([&](void* sender, const KeyInputEventArgs& e) {
        EXPECT_EQ(sender, &keys);
        EXPECT_EQ(e.keyCode, KEY_MOUSE0);
        ++pointer;
    });
    keys.keyEventList[Platform::KeyCode::Space].Subscribe([&](void*, const KeyInputEventArgs&) { ++space; });
    keys.downEventList[Platform::KeyCode::Space].Subscribe([&](void*, const KeyInputEventArgs&) { ++down; });
    Push(Platform::InputEventType::PointerDown, {10, 10});
    Step(4);
    Push(Platform::InputEventType::PointerUp, {10, 10});
    Step(2);
    // The pointer is down for four frames; the frame that brings the release no longer counts as
    // held.
    EXPECT_EQ(pointer, 4);
    input.Push(Platform::InputEvent::Key(Platform::InputEventType::KeyDown, Platform::KeyCode::Space));
    Step(3);
    input.Push(Platform::InputEvent::Key(Platform::InputEventType::KeyUp, Platform::KeyCode::Space));
    Step();
    // Space is held for three frames, and again the release frame adds nothing.
    EXPECT_EQ(space, 3);
    EXPECT_EQ(down, 3);
}

TEST_F(InputManagerTest, HeldKeysFireInTheOrderTheirHandlersWereAdded) {
    std::vector<std::string> order;
    KeyInput& keys = InputManager::GetKeyInput();
    // The pointer's code sorts after Space: the order must come from the adding, not from the codes.
    keys.keyEventList[KEY_MOUSE0].Subscribe(
        [&](void*, const KeyInputEventArgs&) { order.push_back("pointer"); });
    keys.keyEventList[Platform::KeyCode::Space].Subscribe(
        [&](void*, const KeyInputEventArgs&) { order.push_back("space"); });
    keys.upEventList[Platform::KeyCode::Space].Subscribe(
        [&](void*, const KeyInputEventArgs&) { order.push_back("space up-table"); });
    keys.downEventList[KEY_MOUSE0].Subscribe(
        [&](void*, const KeyInputEventArgs&) { order.push_back("pointer down-table"); });
    Push(Platform::InputEventType::PointerDown, {10, 10});
    input.Push(Platform::InputEvent::Key(Platform::InputEventType::KeyDown, Platform::KeyCode::Space));
    // Both keys go down in the same frame, so this single step calls the four handlers and fixes
    // their order.
    Step();
    // The tables run one after the other, the key table first, then down, then up, although the up
    // handler was added before the down handler. The order of adding counts only within a table.
    const std::vector<std::string> expected = {"pointer", "space", "pointer down-table", "space up-table"};
    EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace Quenbrook::Testing

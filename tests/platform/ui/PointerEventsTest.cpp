// Pointer routing details: click counts, drags that cancel a press, hover, and image drawing modes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTestSupport.h"

namespace Quenbrook::Platform {
namespace {

using Testing::UiWorldTest;

// Sends taps, presses, moves and releases at fixed screen points and checks which events and
// control states come out. The fixture lays one panel with an event trigger over the canvas, and
// tests that need no other target add listeners to it before sending input. Others build their own
// boxes and run a frame with Step() before the pointer moves. The image mode test uses the plain
// UiWorldTest, since it counts every draw of a frame and the panel would add its own.
class PointerEventsTest : public UiWorldTest {
  protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        canvas = MakeCanvas();
        panel = MakeBox("BasePanel", canvas, {960, 540});
        panel->AddComponent<Image>();
        trigger = &panel->AddComponent<EventTrigger>();
        Step();
    }
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    EventTrigger* trigger = nullptr;
};

// The second tap raises the count to 2, and the pause of 30 frames at 1/60 s makes the third start
// again at 1.
TEST_F(PointerEventsTest, ClickCountRisesForQuickRepeatsOnly) {
    std::vector<int> counts;
    trigger->AddListener(EventTriggerType::PointerClick,
                         [&](PointerEventData& d) { counts.push_back(d.clickCount); });
    Tap({100, 100});
    Tap({100, 100});  // 1/60 s later
    for (int i = 0; i < 30; ++i) {
        Step();  // half a second
    }
    Tap({100, 100});
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST_F(PointerEventsTest, DownAndUpCarryPositionsForTapDistanceChecks) {
    Vector2 down;
    Vector2 up;
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData& d) { down = d.position; });
    trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData& d) {
        up = d.position;
        EXPECT_EQ(d.pressPosition, down);
    });
    PointerDown({100, 100});
    Step();
    PointerMove({120, 130});
    // The release point differs from the last move at {120, 130}, so the position must come from
    // the release itself. A listener can then compare 141 with 100 and see 41 pixels of travel.
    PointerUp({141, 100});
    Step();
    EXPECT_EQ(down, (Vector2{100, 100}));
    EXPECT_EQ(up, (Vector2{141, 100}));
}

TEST_F(PointerEventsTest, DraggingAScrollViewCancelsTheButtonUnderTheFinger) {
    GameObject* view = MakeBox("View", canvas, {400, 200});
    view->AddComponent<Image>();
    GameObject* content = MakeBox("Content", view, {1200, 200});
    GameObject* item = MakeBox("Chapter", content, {100, 100});
    item->AddComponent<Image>();
    int clicks = 0;
    item->AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    view->AddComponent<ScrollRect>().content = content;
    Step();
    PointerDown({480, 270});
    PointerMove({475, 270});  // below the drag threshold (10 pixels): still a press
    PointerUp({475, 270});
    Step();
    EXPECT_EQ(clicks, 1);
    PointerDown({480, 270});
    // 40 pixels is past the threshold, yet x = 440 is still inside the button, which spans 430 to
    // 530 at rest. So it is the drag that cancels the click, not leaving the button.
    PointerMove({440, 270});  // a drag
    PointerMove({480, 270});  // back over the button
    PointerUp({480, 270});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, MouseHoverHighlightsAButton) {
    GameObject* object = MakeBox("HomeButton", canvas, {100, 100});
    object->AddComponent<Image>();
    Button& button = object->AddComponent<Button>();
    Step();
    PointerMove({480, 270});
    Step();
    EXPECT_EQ(button.CurrentState(), SelectionState::Highlighted);
    PointerMove({10, 10});
    Step();
    EXPECT_EQ(button.CurrentState(), SelectionState::Normal);
}

TEST_F(PointerEventsTest, AFingerLeavesItsHoverWhenItLiftsTheMouseKeepsIt) {
    struct Case {
        bool touch;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, {"enter touch", "down touch", "up touch", "click touch", "exit touch"}},
        {false, {"enter mouse", "down mouse", "up mouse", "click mouse"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touch ? "touch" : "mouse");
        // Drops pointer state left by the case before, so that each kind of pointer starts without
        // a hover.
        EventSystem::Reset();
        // The listeners of the case before refer to its `seen`, which is gone by now, so they must
        // be removed before the next input.
        trigger->Clear();
        std::vector<std::string> seen;
        const auto record = [&seen](const char* what) {
            return [&seen, what](PointerEventData& d) {
                seen.push_back(std::string(what) + (d.touch ? " touch" : " mouse"));
            };
        };
        trigger->AddListener(EventTriggerType::PointerEnter, record("enter"));
        trigger->AddListener(EventTriggerType::PointerDown, record("down"));
        trigger->AddListener(EventTriggerType::PointerUp, record("up"));
        trigger->AddListener(EventTriggerType::PointerClick, record("click"));
        trigger->AddListener(EventTriggerType::PointerExit, record("exit"));
        Tap({100, 100}, c.touch);
        Step();
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(PointerEventsTest, TheNextTouchEntersAgain) {
    int enters = 0;
    trigger->AddListener(EventTriggerType::PointerEnter, [&](PointerEventData&) { ++enters; });
    // No reset between the taps: a hover kept after the first lift would leave the count at 1.
    Tap({100, 100}, true);
    Tap({100, 100}, true);
    EXPECT_EQ(enters, 2);
}

TEST_F(UiWorldTest, ImageModesDrawTheRightPieces) {
    GameObject* canvas = MakeCanvas();
    auto sprite = Sprite::Create(Texture::Solid(40, 20, 0xFFFFFFFFu, "gauge"), {4, 4, 4, 4});
    GameObject* gauge = MakeBox("ProgressBarGage", canvas, {1, 1});
    Image& image = gauge->AddComponent<Image>();
    image.sprite = sprite;
    image.SetNativeSize();
    EXPECT_EQ(gauge->Transform().sizeDelta, (Vector2{40, 20}));
    image.type = ImageType::Filled;
    // A quarter of the native width of 40 is 10, and the piece starts at the left edge of a gauge
    // centred on x = 480.
    image.fillAmount = 0.25f;
    Step();
    ASSERT_EQ(recorder.Records().size(), 1u);
    EXPECT_FLOAT_EQ(recorder.Records()[0].dest.width, 10);
    EXPECT_FLOAT_EQ(recorder.Records()[0].dest.x, 480 - 20);

    image.type = ImageType::Sliced;
    // Borders of 4 cut the sprite into three by three pieces, so 9 draws; without the centre 8
    // remain.
    gauge->Transform().sizeDelta = {200, 60};
    Step();
    EXPECT_EQ(recorder.Records().size(), 9u);
    image.fillCenter = false;
    Step();
    EXPECT_EQ(recorder.Records().size(), 8u);

    // The type is still Sliced with fillCenter off, but without a sprite there is nothing to
    // slice.
    image.sprite = nullptr;  // a solid rect in the image's colour
    Step();
    ASSERT_EQ(recorder.Records().size(), 1u);
    EXPECT_EQ(recorder.Records()[0].kind, RecordingRenderer::DrawKind::Rect);
}

}  // namespace
}  // namespace Quenbrook::Platform

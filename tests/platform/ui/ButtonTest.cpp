// Buttons: the press/hover state machine, and clicks routed from scripted pointer input.
#include <gtest/gtest.h>

#include "platform/object/CanvasGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestSupport.h"

namespace Quenbrook::Platform {
namespace {

using Testing::UiWorldTest;

// Exercises a button's selection state on the bare SelectableBehavior first, then on a whole
// Button driven by scripted pointer input. The fixture puts one Button with an Image on a canvas
// and registers a listener that counts clicks. A test sends pointer events at screen points, lets
// Step run a frame, and then compares the click count, the selection state and what the Image
// shows. Tap needs no Step after it: its clicks are checked straight away.
TEST(SelectableBehaviorTest, StatesFollowPointerAndInteractable) {
    SelectableBehavior b;
    EXPECT_EQ(b.State(), SelectionState::Normal);
    b.PointerEnter();
    EXPECT_EQ(b.State(), SelectionState::Highlighted);
    b.PointerDown();
    EXPECT_EQ(b.State(), SelectionState::Pressed);
    b.PointerExit();
    EXPECT_EQ(b.State(), SelectionState::Pressed);  // a press held outside stays pressed
    b.PointerUp();
    EXPECT_EQ(b.State(), SelectionState::Normal);
    b.PointerEnter();
    b.PointerDown();
    // Disabling drops the press but keeps the hover, because the pointer has not left. That is why
    // enabling again gives Highlighted and not Normal.
    b.SetInteractable(false);
    EXPECT_EQ(b.State(), SelectionState::Disabled);
    b.SetInteractable(true);
    EXPECT_EQ(b.State(), SelectionState::Highlighted);  // the press was forgotten
    b.SetInteractable(false);
    // A press that arrives while disabled is not stored, so enabling afterwards does not bring up
    // a Pressed state for it.
    b.PointerDown();
    b.SetInteractable(true);
    EXPECT_FALSE(b.IsPressed());
}

class ButtonTest : public UiWorldTest {
  protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        canvas = MakeCanvas();
        object = MakeBox("Button", canvas, {200, 100});  // centre of the screen: 380..580 x 220..320
        object->AddComponent<Image>();
        button = &object->AddComponent<Button>();
        // This listener is registered before those a test adds, so it has already counted the
        // click when a later listener runs or throws.
        button->onClick.AddListener([this] { ++clicks; });
        Step();
    }
    GameObject* canvas = nullptr;
    GameObject* object = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickRunsHandlersInOrder) {
    // The listeners below hold a reference to this local, so no click may be delivered after the
    // test body returns.
    std::vector<int> order;
    button->onClick.AddListener([&] { order.push_back(1); });
    button->onClick.AddListener([&] { order.push_back(2); });
    Tap({480, 270});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(ButtonTest, ReleaseOutsideIsNoClick) {
    PointerDown({480, 270});
    Step();
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    // (900, 500) is outside the button's 380..580 x 220..320. A click needs both press and release
    // over the button, so this release only ends the press.
    PointerMove({900, 500});
    PointerUp({900, 500});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
}

TEST_F(ButtonTest, PressOutsideThenReleaseOverItIsNoClick) {
    // The press lands on empty screen. The later release over the button has no press of its own
    // to complete, so it does not count.
    PointerDown({10, 10});
    PointerMove({480, 270});
    PointerUp({480, 270});
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TouchTapClicksAndLeavesTheButtonNormal) {
    // The highlight gets a green of 0.6 so that the tint check can tell it from the normal tint,
    // whose green is 1.
    button->colors.highlightedColor = {0.9f, 0.6f, 0.3f, 1};
    Tap({480, 270}, true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
    // A second frame shows that the finger's last position does not light the button again after
    // the lift.
    Step();
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
    EXPECT_FLOAT_EQ(object->GetComponent<Image>()->stateTint.g, 1);  // the normal tint, not the highlight
}

TEST_F(ButtonTest, MouseClickKeepsTheHighlightWhileTheMouseStaysOver) {
    button->colors.highlightedColor = {0.9f, 0.6f, 0.3f, 1};
    // Without the touch flag the pointer is a mouse, which stays at (480, 270) after the release.
    // The hover therefore outlives the click until the move to (900, 500).
    Tap({480, 270});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
    Step();
    EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
    EXPECT_FLOAT_EQ(object->GetComponent<Image>()->stateTint.g, 0.6f);
    PointerMove({900, 500});
    Step();
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
}

TEST_F(ButtonTest, FingerHeldIsPressedAndLiftingAnywhereLeavesNothingLit) {
    GameObject* other = MakeBox("Other", canvas, {100, 100}, {-300, 0});  // 130..230 x 220..320
    other->AddComponent<Image>();
    Button& otherButton = other->AddComponent<Button>();
    Step();
    PointerDown({480, 270}, 0, true);
    Step();
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    PointerMove({180, 270}, 0, true);  // slides over the other button and lifts there
    Step();
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);  // a press held outside stays pressed
    EXPECT_EQ(otherButton.CurrentState(), SelectionState::Highlighted);
    PointerUp({180, 270}, 0, true);
    Step();
    // `clicks` counts only the fixture's button. The press began there and ended elsewhere, so it
    // stays 0.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
    EXPECT_EQ(otherButton.CurrentState(), SelectionState::Normal);
}

TEST_F(ButtonTest, ASecondFingerLiftingLeavesTheFirstFingersPress) {
    PointerDown({480, 270}, 0, true);
    // Finger 1 presses and lifts on empty screen while finger 0 holds the button. Releases have to
    // be matched by pointer id, or this lift would end the first finger's press and lose its
    // click.
    PointerDown({900, 500}, 1, true);
    PointerUp({900, 500}, 1, true);
    Step();
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    PointerUp({480, 270}, 0, true);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
}

TEST_F(ButtonTest, NotInteractableOrUnderANonInteractableGroupIgnoresPresses) {
    button->interactable = false;
    // `interactable` is a plain field, so a frame is run for the button to take up the change
    // before it is tapped.
    Step();
    Tap({480, 270});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);

    button->interactable = true;
    // The group sits on the canvas, an ancestor of the button. The button's own flag is true
    // again, so it is the group alone that holds back this click.
    canvas->AddComponent<CanvasGroup>().interactable = false;
    Tap({480, 270});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, StateSpritesAndTintFollowTheState) {
    // All three sprites share one texture, so the checks below compare sprite objects and not
    // pixels.
    auto texture = Texture::Solid(4, 4, 0xFFFFFFFFu, "tex");
    auto normal = Sprite::Create(texture, {}, "button");
    auto pressed = Sprite::Create(texture, {}, "button_press");
    auto disabled = Sprite::Create(texture, {}, "button_disable");
    Image* image = object->GetComponent<Image>();
    image->sprite = normal;
    button->transition = SelectableTransition::SpriteSwap;
    // highlightedSprite is left unset on purpose for the release below: the mouse is still over
    // the button then, and the Image falls back to its own sprite.
    button->spriteState.pressedSprite = pressed;
    button->spriteState.disabledSprite = disabled;
    PointerDown({480, 270});
    Step();
    EXPECT_EQ(image->ActiveSprite(), pressed);
    ASSERT_FALSE(recorder.Records().empty());
    PointerUp({480, 270});
    Step();
    EXPECT_EQ(image->ActiveSprite(), normal);  // no highlight picture: the own one
    button->interactable = false;
    Step();
    EXPECT_EQ(image->ActiveSprite(), disabled);

    // The same button switches from swapping sprites to tinting. The tint is read from the Image's
    // `stateTint`, which is separate from its `color`.
    button->transition = SelectableTransition::ColorTint;
    button->interactable = true;
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    PointerDown({480, 270});
    Step();
    EXPECT_FLOAT_EQ(image->stateTint.r, 0.5f);
}

// The button stays Disabled from the first Step to the last, so the new pictures must be picked up
// without any state change to trigger them. Setting the picture to null brings back the Image's
// own sprite.
TEST_F(ButtonTest, StatePicturesReplacedWhileTheStateStaysAreShown) {
    // A screen switching language gives a disabled button the disabled picture of the new language.
    auto texture = Texture::Solid(4, 4, 0xFFFFFFFFu, "tex");
    auto japanese = Sprite::Create(texture, {}, "button_disable_jpn");
    auto english = Sprite::Create(texture, {}, "button_disable_eng");
    Image* image = object->GetComponent<Image>();
    image->sprite = Sprite::Create(texture, {}, "button_jpn");
    button->transition = SelectableTransition::SpriteSwap;
    button->spriteState.disabledSprite = japanese;
    button->interactable = false;
    Step();
    ASSERT_EQ(image->ActiveSprite(), japanese);
    button->spriteState.disabledSprite = english;
    Step();
    EXPECT_EQ(image->ActiveSprite(), english);
    button->spriteState.disabledSprite = nullptr;  // the new language has no disabled picture
    Step();
    EXPECT_EQ(image->ActiveSprite(), image->sprite);
}

TEST_F(ButtonTest, HandlerErrorsAreLoggedAndLaterEventsStillArrive) {
    // The counting listener from SetUp runs first, so `clicks` rises even though this one throws.
    // The second tap shows that the exception neither escapes the event handling nor stops later
    // clicks.
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    // The capture has to exist before the taps, since the message is logged while they are
    // handled.
    Testing::LogCapture capture;
    Tap({480, 270});
    Tap({480, 270});
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST_F(ButtonTest, ClickOnAChildImageReachesTheButton) {
    // The icon covers 470..490 x 260..280, right under the tap. It has no click handler itself, so
    // the click has to travel up to its parent, the button.
    GameObject* icon = MakeBox("Icon", object, {20, 20});
    icon->AddComponent<Image>();
    Step();
    Tap({480, 270});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Quenbrook::Platform

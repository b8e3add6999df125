// SDL event translation: y flipped to the engine's y-up, touches as pointers, back key, text and IME.
#include <cstring>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Paths.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/render/WindowMode.h"
#include "platform/system/Preferences.h"
#include "support/TempDir.h"

namespace Quenbrook::Platform {
namespace {

// Feeds hand-built SDL events to SdlInputBackend::Translate and checks the engine event that comes
// back, or that the result is empty because the event is dropped or handled inside. The backends
// get no window, only a size where positions matter, so no display is needed. A backend remembers
// fingers and stage size between calls, so the order of calls within a test counts. Other tests
// pass engine events to the static Input::Process, where one call stands for one frame.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not as pixels like those of
// the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    return e;
}

TEST(SdlInputBackendTest, MouseButtonsBecomePointerZeroInYUpPixels) {
    SdlInputBackend backend(nullptr, 960, 540);
    const auto down = backend.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 40));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEventType::PointerDown);
    // SDL counts y from the top and the engine from the bottom: 540 - 40 = 500.
    EXPECT_EQ(down->position, (Vector2{100, 500}));
    EXPECT_EQ(down->pointerId, 0);
    EXPECT_FALSE(down->touch);
    // Mouse events that SDL makes up from touches are dropped: the touch itself arrives.
    EXPECT_FALSE(backend.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)));
}

TEST(SdlInputBackendTest, FingersGetTheLowestFreePointerIds) {
    SdlInputBackend backend(nullptr, 1000, 500);
    const auto first = backend.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pointerId, 0);
    // The fractions are scaled by the size and y is flipped: 0.5 * 1000 = 500 and (1 - 0.25) * 500
    // = 375.
    EXPECT_EQ(first->position, (Vector2{500, 375}));
    EXPECT_TRUE(first->touch);  // fingers leave no hover behind when they lift
    EXPECT_EQ(backend.Translate(Finger(SDL_FINGERDOWN, 78, 0, 0))->pointerId, 1);
    const auto up = backend.Translate(Finger(SDL_FINGERUP, 77, 0, 0));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEventType::PointerUp);
    EXPECT_TRUE(up->touch);
    EXPECT_TRUE(backend.Translate(Finger(SDL_FINGERMOTION, 78, 0.1f, 0))->touch);
    // Finger 77 has lifted and freed id 0, while 78 is still down and keeps 1. The new finger
    // therefore takes 0 rather than 2, so ids stay small however large SDL's own numbers get.
    EXPECT_EQ(backend.Translate(Finger(SDL_FINGERDOWN, 79, 0, 0))->pointerId, 0);
}

TEST(SdlInputBackendTest, BackKeyIsEscapeAndUnknownKeysAreDropped) {
    SdlInputBackend backend;
    // Android's back button arrives as this key, so code that handles Escape covers both.
    EXPECT_EQ(backend.Translate(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK))->key,
              KeyCode::Escape);
    EXPECT_EQ(backend.Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE))->key, KeyCode::Escape);
    EXPECT_EQ(backend.Translate(KeyEvent(SDL_KEYUP, SDLK_q))->key, KeyCode::Q);
    EXPECT_EQ(backend.Translate(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE))->key, KeyCode::Backspace);
    EXPECT_FALSE(backend.Translate(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK)));
}

TEST(SdlInputBackendTest, TextAndCompositionCarryUtf8) {
    SdlInputBackend backend;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array of 32 bytes inside the event. These two characters take
    // 6 bytes in UTF-8 plus the terminator; a longer sample has to fit as well.
    std::strcpy(text.text.text, "山田");
    const auto committed = backend.Translate(text);
    ASSERT_TRUE(committed);
    EXPECT_EQ(committed->type, InputEventType::TextInput);
    EXPECT_EQ(committed->text, "山田");

    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::strcpy(edit.edit.text, "やまだ");
    // The cursor counts characters, not bytes: 3 is the end of this text, which is 9 bytes long.
    // It is passed on unchanged.
    edit.edit.start = 3;
    const auto composing = backend.Translate(edit);
    ASSERT_TRUE(composing);
    EXPECT_EQ(composing->type, InputEventType::TextComposition);
    EXPECT_EQ(composing->text, "やまだ");
    EXPECT_EQ(composing->compositionCursor, 3);
}

TEST(SdlInputBackendTest, QuitAndResize) {
    SdlInputBackend backend(nullptr, 960, 540);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(backend.Translate(quit)->type, InputEventType::Quit);
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event's own size fields are left at zero, so the expected size can only be the one the
    // backend was constructed with.
    const auto resized = backend.Translate(resize);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->position, (Vector2{960, 540}));
}

TEST(InputStateTest, DownAndUpLastOneFrameHeldLasts) {
    // Input is static, so keys or pointers left down by another test would show up here. The reset
    // at the end does the same for the tests that follow.
    Input::Reset();
    Input::Process({InputEvent::Key(InputEventType::KeyDown, KeyCode::Escape),
                    InputEvent::Pointer(InputEventType::PointerDown, {10, 20})});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 20}));
    // A frame without events ends the "down" state but leaves the key and the button held until
    // their up events arrive.
    Input::Process({});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::Process({InputEvent::Key(InputEventType::KeyUp, KeyCode::Escape),
                    InputEvent::Pointer(InputEventType::PointerUp, {30, 20})});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::PointerCount(), 0);
    Input::Reset();
}

}  // namespace
}  // namespace Quenbrook::Platform

namespace Quenbrook::Platform {
namespace {

// Points the preferences at a temporary directory, because switching to full screen stores the
// choice and would otherwise change the settings of whoever runs the tests. The directory is a
// member, so it still exists while TearDown runs.
class SdlWindowKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path is set before the reload, so that values read from then on come from the empty
        // directory and not from what an earlier test had loaded.
        Paths::SetPersistentDataPath(dir.Path());
        Preferences::Reload();
    }
    void TearDown() override {
        Preferences::Reload();
        Paths::SetPersistentDataPath({});
    }
    Testing::TempDir dir;
};

TEST_F(SdlWindowKeysTest, F11AndAltEnterSwitchFullScreenAndAreRememberedNotPassedOn) {
    SdlInputBackend backend(nullptr, 960, 540);
    EXPECT_FALSE(WindowMode::IsFullScreen());
    EXPECT_FALSE(backend.Translate(KeyEvent(SDL_KEYDOWN, SDLK_F11)));
    // The release is swallowed too and doesn't switch back: the mode changes on the press alone.
    EXPECT_FALSE(backend.Translate(KeyEvent(SDL_KEYUP, SDLK_F11)));
    EXPECT_TRUE(WindowMode::IsFullScreen());
    Preferences::Reload();  // as at the next start
    EXPECT_TRUE(WindowMode::IsFullScreen());

    SDL_Event altEnter = KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    EXPECT_FALSE(backend.Translate(altEnter));
    EXPECT_FALSE(WindowMode::IsFullScreen());
    // A held key repeats without switching back and forth.
    altEnter.key.repeat = 1;
    // Alt is still set in this event, so only the repeat flag keeps it from switching again. It is
    // dropped all the same and doesn't reach the game as Return.
    EXPECT_FALSE(backend.Translate(altEnter));
    EXPECT_FALSE(WindowMode::IsFullScreen());

    // A fresh event without Alt: plain Return must still get through as an ordinary key.
    const auto enter = backend.Translate(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->key, KeyCode::Return);
}

TEST(SdlInputBackendWheelTest, WheelStepsBecomeScrollEventsAndTheFramesDelta) {
    SdlInputBackend backend(nullptr, 960, 540);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    const auto up = backend.Translate(wheel);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEventType::Scroll);
    EXPECT_EQ(up->scrollDelta, 2);
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports the other way round
    // The sign is turned round, so 1 becomes -1 and a positive delta means the same wheel
    // direction under either setting.
    EXPECT_EQ(backend.Translate(wheel)->scrollDelta, -1);
    wheel.wheel.y = 0;  // sideways only
    EXPECT_FALSE(backend.Translate(wheel));

    // Scroll events within one frame are added up: 1 - 3 = -2. The next frame starts again from 0,
    // so a delta isn't counted twice.
    Input::Process({InputEvent::Scroll(1, {}), InputEvent::Scroll(-3, {})});
    EXPECT_EQ(Input::MouseScrollDelta(), -2);
    Input::Process({});
    EXPECT_EQ(Input::MouseScrollDelta(), 0);
}

}  // namespace
}  // namespace Quenbrook::Platform

namespace Quenbrook::Platform {
namespace {

TEST(SdlInputBackendStageTest, ALetterboxedStageKeepsItsSizeAndTakesPositionsAsStagePixels) {
    SdlInputBackend backend(nullptr, 1920, 1080);
    // From here on the stage height is used for flipping y: 540 - 40 = 500. With the 1080 from the
    // constructor the result would be 1040.
    backend.UseStageSize(960, 540);
    // SDL has already turned the window position into stage pixels; only y is flipped.
    const auto down = backend.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 40));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->position, (Vector2{100, 500}));
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The new window size has a different shape from the stage. The resize event must still report
    // 960 x 540, so that layout doesn't follow the window.
    resized.window.data1 = 1280;
    resized.window.data2 = 1024;
    const auto resize = backend.Translate(resized);
    ASSERT_TRUE(resize);
    EXPECT_EQ(resize->position, (Vector2{960, 540}));
}

}  // namespace
}  // namespace Quenbrook::Platform

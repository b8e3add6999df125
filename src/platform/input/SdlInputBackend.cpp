// SDL event translation. Pointer positions become root pixels, y up; the Android back key is Escape.
#include "platform/input/SdlInputBackend.h"

#include <SDL.h>

#include "platform/render/WindowMode.h"

namespace Quenbrook::Platform {

namespace {

// Drains SDL's event queue once per frame and turns each event into at most one engine event. Poll
// pulls the events, Translate drops what the engine does not use, and small helpers map keys,
// positions and fingers. Mouse and touch positions are flipped with the same height_, which
// follows the window's pixel size unless a stage size was fixed. Finger ids live in a table from
// the first event of a touch to its release.
KeyCode LetterOrDigit(int key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        // Works by offset, so KeyCode must keep letters, digits and function keys consecutive in
        // SDL's order: SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2.
        return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    }
    return KeyCode::None;
}

InputEvent Text(InputEventType type, std::string text) {
    InputEvent e = InputEvent::Text(std::move(text));
    e.type = type;
    return e;
}

}  // namespace

KeyCode KeyCodeFromSdl(int sdlKeycode, int sdlScancode) {
    // Checked before the key symbol, so the back key is Escape whatever symbol comes with it.
    if (sdlScancode == SDL_SCANCODE_AC_BACK) {
        return KeyCode::Escape;
    }
    switch (sdlKeycode) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        // Keypad Enter becomes Return here, so Alt with keypad Enter toggles the window mode as
        // well.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return LetterOrDigit(sdlKeycode);
    }
}

SdlInputBackend::SdlInputBackend(SDL_Window* window, int width, int height)
    : window_(window), width_(width), height_(height) {
    // Replaces the given size with the window's pixel size when there is a window that reports
    // one.
    UpdateSizes();
}

void SdlInputBackend::SetOutputSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void SdlInputBackend::UseStageSize(int width, int height) {
    // Makes UpdateSizes return early from now on; otherwise the next window resize would overwrite
    // the stage size and the scale of 1.
    stage_ = true;
    width_ = width;
    height_ = height;
    scaleX_ = scaleY_ = 1;
}

void SdlInputBackend::UpdateSizes() {
    if (stage_) {
        return;
    }
    if (!window_) {
        scaleX_ = scaleY_ = 1;
        return;
    }
    int windowW = 0, windowH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetWindowSizeInPixels(window_, &drawW, &drawH);
    // A zero size would divide by zero or flatten every position, so the previous size and scale
    // stay. A window of 800x600 with 1600x1200 pixels gives a scale of 2.
    if (windowW > 0 && windowH > 0 && drawW > 0 && drawH > 0) {
        width_ = drawW;
        height_ = drawH;
        scaleX_ = float(drawW) / float(windowW);
        scaleY_ = float(drawH) / float(windowH);
    }
}

Vector2 SdlInputBackend::FromWindow(int x, int y) const {
    // Scales before flipping, because height_ is in pixels: with scale 2 and height_ 1200, window
    // point (100, 50) becomes (200, 1100).
    return {float(x) * scaleX_, float(height_) - float(y) * scaleY_};
}

Vector2 SdlInputBackend::FromTouch(float x, float y) const {
    // SDL gives touches as fractions of the output, so scaleX_ and scaleY_ play no part: (0.5,
    // 0.25) on 960x540 becomes (480, 405).
    return {x * float(width_), float(height_) - y * float(height_)};
}

// A finger keeps its pointer id until it lifts, even when others lift earlier. With pointers 0 and
// 1 down, lifting 0 frees that id for the next new finger, while the other stays 1.
int SdlInputBackend::PointerIdForFinger(long long fingerId, bool release) {
    auto found = fingers_.find(fingerId);
    int id = 0;
    if (found != fingers_.end()) {
        id = found->second;
    } else {
        // The lowest free id, so the first finger down is pointer 0 like the mouse.
        while (true) {
            bool used = false;
            for (const auto& [finger, pointer] : fingers_) {
                used = used || pointer == id;
            }
            if (!used) {
                break;
            }
            ++id;
        }
        fingers_[fingerId] = id;
    }
    // Erased after the id was read, so the PointerUp still carries the id its PointerDown had.
    if (release) {
        fingers_.erase(fingerId);
    }
    return id;
}

std::optional<InputEvent> SdlInputBackend::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: {
            InputEvent e;
            e.type = InputEventType::Quit;
            return e;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The touch already arrives as a finger event, so its mouse copy would press twice.
            // Other buttons are dropped because pointer 0 stands for the left one.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            return InputEvent::Pointer(down ? InputEventType::PointerDown : InputEventType::PointerUp,
                                       FromWindow(event.button.x, event.button.y));
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            return InputEvent::Pointer(InputEventType::PointerMove,
                                       FromWindow(event.motion.x, event.motion.y));
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const bool up = event.type == SDL_FINGERUP;
            const InputEventType type = event.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                                        : up                         ? InputEventType::PointerUp
                                                                     : InputEventType::PointerMove;
            const int id = PointerIdForFinger((long long)event.tfinger.fingerId, up);
            return InputEvent::Touch(type, FromTouch(event.tfinger.x, event.tfinger.y), id);
        }
        case SDL_MOUSEWHEEL: {
            // A y of 0 is a purely horizontal turn, which the engine has no event for.
            if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0) {
                return std::nullopt;
            }
            // With a flipped direction SDL reports the opposite sign, so negating it keeps
            // positive as "up": a flipped -2 becomes 2.
            const int steps =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            return InputEvent::Scroll(float(steps), FromWindow(x, y));
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyCodeFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
            // F11 and Alt+Enter belong to the window, as in every desktop game: they never reach the game.
            const bool altEnter = key == KeyCode::Return && (event.key.keysym.mod & KMOD_ALT) != 0;
            if (key == KeyCode::F11 || altEnter) {
                // Held keys repeat, and toggling on each repeat would switch the mode back and
                // forth. Repeats and releases are still swallowed below.
                if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                    WindowMode::Toggle(window_);
                }
                return std::nullopt;
            }
            // Repeats of Escape are dropped, so holding the back key sends one KeyDown. Other
            // keys' repeats pass as further KeyDown events, which Input does not count as new
            // presses.
            if (key == KeyCode::None ||
                (event.type == SDL_KEYDOWN && event.key.repeat && key == KeyCode::Escape)) {
                return std::nullopt;
            }
            return InputEvent::Key(
                event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp, key);
        }
        case SDL_TEXTINPUT:
            return Text(InputEventType::TextInput, event.text.text);
        case SDL_TEXTEDITING: {
            // SDL gives the cursor and selection in characters; the engine counts UTF-16 units, which
            // equal characters for the kana and kanji an IME composes.
            return InputEvent::Composition(event.edit.text, event.edit.start, event.edit.length);
        }
        case SDL_TEXTEDITING_EXT: {
            // A std::string must not be built from a null pointer; the empty text used instead
            // means that the composition ended.
            return InputEvent::Composition(event.editExt.text ? event.editExt.text : "", event.editExt.start,
                                           event.editExt.length);
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Runs before the event is filled, so Resize carries the new size and later
                // pointer events in the same Poll use it. With a stage, the event carries the
                // unchanged stage size.
                UpdateSizes();
                InputEvent e;
                e.type = InputEventType::Resize;
                e.position = {float(width_), float(height_)};
                return e;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void SdlInputBackend::Poll(std::vector<InputEvent>& out) {
    // Without SDL's event subsystem there is no queue to read, so `out` stays as it was.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (std::optional<InputEvent> translated = Translate(event)) {
            out.push_back(std::move(*translated));
        }
        // Freed only after Translate, which has copied the text into the event's own string.
        if (event.type == SDL_TEXTEDITING_EXT) {
            SDL_free(event.editExt.text);  // SDL hands the long composition text over to the application
        }
    }
}

}  // namespace Quenbrook::Platform

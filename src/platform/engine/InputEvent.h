// One input event from the platform (pointer, key, text, IME composition, window), as the frame loop sees it.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/engine/KeyCode.h"

namespace Quenbrook::Platform {

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    TextInput,        // committed text
    TextComposition,  // the IME's composition string changed (empty: composition ended)
    Scroll,           // the mouse wheel turned; `scrollDelta` holds how far
    Resize,           // the output size changed; `position` holds the new size in pixels
    Quit,             // the window was closed or the system asked the app to quit
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    // Pointer events: root coordinates in pixels, origin at the lower-left corner, y up (the same space as
    // RectTransform world positions).
    Vector2 position{};
    int pointerId = 0;  // 0 for the mouse or the first finger
    // Pointer events from a finger: nothing stays over the screen once it lifts, so it leaves no hover
    // behind (the mouse does).
    bool touch = false;
    KeyCode key = KeyCode::None;
    std::string text;           // TextInput and TextComposition: UTF-8
    int compositionCursor = 0;  // TextComposition: cursor position in UTF-16 units within `text`
    int compositionSelectionLength = 0;
    float scrollDelta = 0;  // Scroll: wheel steps, positive when turned away from the player (up)

    static InputEvent Pointer(InputEventType type, Vector2 position, int pointerId = 0) {
        InputEvent e;
        e.type = type;
        e.position = position;
        e.pointerId = pointerId;
        return e;
    }
    static InputEvent Touch(InputEventType type, Vector2 position, int pointerId = 0) {
        InputEvent e = Pointer(type, position, pointerId);
        e.touch = true;
        return e;
    }
    static InputEvent Key(InputEventType type, KeyCode key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static InputEvent Scroll(float delta, Vector2 position) {
        InputEvent e;
        e.type = InputEventType::Scroll;
        e.scrollDelta = delta;
        e.position = position;
        return e;
    }
    static InputEvent Text(std::string text) {
        InputEvent e;
        e.type = InputEventType::TextInput;
        e.text = std::move(text);
        return e;
    }
    static InputEvent Composition(std::string text, int cursor = 0, int selectionLength = 0) {
        InputEvent e;
        e.type = InputEventType::TextComposition;
        e.text = std::move(text);
        e.compositionCursor = cursor;
        e.compositionSelectionLength = selectionLength;
        return e;
    }
};

}  // namespace Quenbrook::Platform

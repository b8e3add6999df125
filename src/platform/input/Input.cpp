// Frame input state.
#include "platform/input/Input.h"

namespace Quenbrook::Platform {

// Folds one frame's events into static state that the getters read until the next call. What lasts
// one frame (presses, releases, typed text, wheel) is cleared first, so a call without events
// still matters: skipping it would report the last presses again. Held keys and pointers,
// positions and the composition carry over. Events apply in order, so a key pressed and released
// within one frame is in both keysDown_ and keysUp_, yet no longer held.
void Input::Process(const std::vector<InputEvent>& events) {
    keysDown_.clear();
    keysUp_.clear();
    pointersDown_.clear();
    pointersUp_.clear();
    typed_.clear();
    scrollDelta_ = 0;
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEventType::KeyDown:
                // insert tells whether the key was new, so a repeated KeyDown of a held key makes
                // no second press.
                if (keysHeld_.insert(e.key).second) {
                    keysDown_.insert(e.key);
                }
                break;
            case InputEventType::KeyUp:
                if (keysHeld_.erase(e.key) != 0) {
                    keysUp_.insert(e.key);
                }
                break;
            case InputEventType::PointerDown:
                if (pointersHeld_.insert(e.pointerId).second) {
                    pointersDown_.insert(e.pointerId);
                }
                break;
            case InputEventType::PointerUp:
                if (pointersHeld_.erase(e.pointerId) != 0) {
                    pointersUp_.insert(e.pointerId);
                }
                break;
            case InputEventType::TextInput:
                typed_ += e.text;
                // Committed text ends the composition, so the same characters are not reported as
                // both typed and composing.
                composition_.clear();
                break;
            case InputEventType::TextComposition:
                composition_ = e.text;
                break;
            case InputEventType::Scroll:
                // Adds up within the frame: steps of 1, 1 and -1 give 1.
                scrollDelta_ += e.scrollDelta;
                break;
            default:
                break;
        }
        if (e.type == InputEventType::PointerDown || e.type == InputEventType::PointerUp ||
            e.type == InputEventType::PointerMove) {
            // Keeps one entry per pointer id. The entry stays after PointerUp, so a lifted
            // finger's last position can still be read.
            std::erase_if(pointerPositions_, [&e](const auto& entry) { return entry.first == e.pointerId; });
            pointerPositions_.push_back({e.pointerId, e.position});
            if (e.pointerId == 0) {
                mousePosition_ = e.position;
            }
        }
    }
}

bool Input::GetKey(KeyCode key) {
    return keysHeld_.count(key) != 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return keysDown_.count(key) != 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return keysUp_.count(key) != 0;
}
bool Input::GetMouseButton(int pointerId) {
    return pointersHeld_.count(pointerId) != 0;
}
bool Input::GetMouseButtonDown(int pointerId) {
    return pointersDown_.count(pointerId) != 0;
}
bool Input::GetMouseButtonUp(int pointerId) {
    return pointersUp_.count(pointerId) != 0;
}

Vector2 Input::PointerPosition(int pointerId) {
    for (const auto& [id, position] : pointerPositions_) {
        if (id == pointerId) {
            return position;
        }
    }
    return {};
}

// What was held lands in no "up" set; its later release is ignored, because nothing is held by
// then.
void Input::Reset() {
    keysHeld_.clear();
    keysDown_.clear();
    keysUp_.clear();
    pointersHeld_.clear();
    pointersDown_.clear();
    pointersUp_.clear();
    pointerPositions_.clear();
    mousePosition_ = {};
    typed_.clear();
    composition_.clear();
    scrollDelta_ = 0;
}

}  // namespace Quenbrook::Platform

// The input state of the current frame: keys and pointers held, pressed or released in this frame.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/engine/InputEvent.h"

namespace Quenbrook::Platform {

// All static, like the frame loop's clocks. Updated once per frame (Process) from the frame's events;
// "down" and "up" are true only in the frame the key or pointer changed.
class Input {
  public:
    // Applies one frame's events (the input phase calls it, also for frames without events).
    static void Process(const std::vector<InputEvent>& events);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Pointer 0 is the mouse or the first finger; button 0 of the mouse is pointer 0.
    static bool GetMouseButton(int pointerId);
    static bool GetMouseButtonDown(int pointerId);
    static bool GetMouseButtonUp(int pointerId);
    // Last known position of pointer 0 in root pixels (y up).
    static Vector2 MousePosition() { return mousePosition_; }
    static Vector2 PointerPosition(int pointerId);
    // Pointers (fingers or the mouse button) held now.
    static int PointerCount() { return int(pointersHeld_.size()); }
    // Text typed in this frame (UTF-8) and the IME composition as of now.
    // The wheel steps turned this frame, positive up (away from the player).
    static float MouseScrollDelta() { return scrollDelta_; }
    static const std::string& InputString() { return typed_; }
    static const std::string& CompositionString() { return composition_; }

    static void Reset();

  private:
    static inline std::set<KeyCode> keysHeld_;
    static inline std::set<KeyCode> keysDown_;
    static inline std::set<KeyCode> keysUp_;
    static inline std::set<int> pointersHeld_;
    static inline std::set<int> pointersDown_;
    static inline std::set<int> pointersUp_;
    static inline std::vector<std::pair<int, Vector2>> pointerPositions_;
    static inline Vector2 mousePosition_{};
    static inline std::string typed_;
    static inline float scrollDelta_ = 0;
    static inline std::string composition_;
};

}  // namespace Quenbrook::Platform

// Where the frame loop gets its input from: a platform window, or a scripted queue in tests.
#pragma once

#include <deque>
#include <vector>

#include "platform/engine/InputEvent.h"

namespace Quenbrook::Platform {

class InputBackend {
  public:
    virtual ~InputBackend() = default;
    // Appends the events that arrived since the last call, oldest first. Called once per frame.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

// No input at all.
class NullInputBackend final : public InputBackend {
  public:
    void Poll(std::vector<InputEvent>&) override {}
};

// Events queued by a test; each Poll hands out everything queued so far (one frame's worth).
class ScriptedInputBackend final : public InputBackend {
  public:
    void Push(InputEvent event) { queued_.push_back(std::move(event)); }
    // A pointer event from the mouse (touch false) or a finger (touch true).
    void PushPointer(InputEventType type, Vector2 position, int pointerId = 0, bool touch = false) {
        Push(touch ? InputEvent::Touch(type, position, pointerId)
                   : InputEvent::Pointer(type, position, pointerId));
    }
    void Poll(std::vector<InputEvent>& out) override {
        out.insert(out.end(), queued_.begin(), queued_.end());
        queued_.clear();
    }
    bool Empty() const { return queued_.empty(); }

  private:
    std::deque<InputEvent> queued_;
};

}  // namespace Quenbrook::Platform

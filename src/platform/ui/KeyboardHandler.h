// The interface of controls that take keyboard and text input while they are selected (text fields).
#pragma once

#include <string>

#include "platform/engine/InputEvent.h"

namespace Quenbrook::Platform {

class IKeyboardHandler {
  public:
    virtual ~IKeyboardHandler() = default;
    virtual void OnKeyDown(KeyCode key) = 0;
    // Committed text (UTF-8), from the keyboard or the end of an IME composition.
    virtual void OnTextInput(const std::string& text) = 0;
    // The IME's composition changed; an empty text ends it.
    virtual void OnComposition(const std::string& text, int cursor) = 0;
    // The selection moved to another object.
    virtual void OnDeselect() = 0;
};

}  // namespace Quenbrook::Platform

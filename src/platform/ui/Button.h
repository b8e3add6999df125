// The button control: press handlers run when a press is released over it while it is interactable.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Quenbrook::Platform {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Button() { transition = SelectableTransition::ColorTint; }

    // The press handlers, in the order they were added.
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Runs the press handlers as a click would (ignored when not interactable or inactive).
    void Press();
};

}  // namespace Quenbrook::Platform

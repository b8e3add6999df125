// Button clicks.
#include "platform/ui/Button.h"

namespace Quenbrook::Platform {

// Runs the click handlers through Press(), so a click and a direct call pass the same guard.
void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace Quenbrook::Platform

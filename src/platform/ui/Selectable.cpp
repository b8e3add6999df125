// Selectable state and its visuals (colour tint or sprite swap on the target image).
#include "platform/ui/Selectable.h"

#include "platform/object/CanvasGroup.h"
#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"
#include "platform/ui/Image.h"

namespace Quenbrook::Platform {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::IsInteractable(gameObject());
}

SelectionState Selectable::CurrentState() const {
    SelectableBehavior copy = behavior_;
    copy.SetInteractable(IsInteractable());
    return copy.State();
}

void Selectable::Awake() {
    if (!targetGraphic) {
        targetGraphic = gameObject().GetComponent<Image>();
    }
}

void Selectable::OnEnable() {
    applied_ = false;
    ApplyState();
}

void Selectable::OnDisable() {
    behavior_.PointerUp();
    behavior_.PointerExit();
}

void Selectable::ApplyState() {
    behavior_.SetInteractable(IsInteractable());
    const SelectionState state = behavior_.State();
    if (applied_ && state == shown_) {
        return;
    }
    applied_ = true;
    shown_ = state;
    Redraw::Mark();
    Graphic* target = targetGraphic.Get();
    if (!target || target->IsDestroyed()) {
        return;
    }
    if (transition == SelectableTransition::ColorTint) {
        const Color* tint = &colors.normalColor;
        switch (state) {
            case SelectionState::Highlighted:
                tint = &colors.highlightedColor;
                break;
            case SelectionState::Pressed:
                tint = &colors.pressedColor;
                break;
            case SelectionState::Disabled:
                tint = &colors.disabledColor;
                break;
            default:
                break;
        }
        const float m = colors.colorMultiplier;
        target->stateTint = {tint->r * m, tint->g * m, tint->b * m, tint->a * m};
    } else if (transition == SelectableTransition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(target)) {
            switch (state) {
                case SelectionState::Highlighted:
                    image->overrideSprite = spriteState.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    image->overrideSprite = spriteState.pressedSprite;
                    break;
                case SelectionState::Disabled:
                    image->overrideSprite = spriteState.disabledSprite;
                    break;
                default:
                    image->overrideSprite = nullptr;
                    break;
            }
        }
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    behavior_.SetInteractable(IsInteractable());
    behavior_.PointerDown();
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    behavior_.PointerUp();
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    behavior_.PointerEnter();
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    behavior_.PointerExit();
    ApplyState();
}

}  // namespace Quenbrook::Platform

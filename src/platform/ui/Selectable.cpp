// Selectable state and its visuals (colour tint or sprite swap on the target image).
#include "platform/ui/Selectable.h"

#include "platform/object/CanvasGroup.h"
#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"
#include "platform/ui/Image.h"

namespace Quenbrook::Platform {

// Turns pointer events into a selection state and shows that state on the target graphic. The
// handlers update behavior_ and then call ApplyState, which writes a tint or an override sprite.
// OnLayout calls ApplyState too, which picks up changes that come without a pointer event, such as
// a canvas group being switched off. The pair applied_ and shown_ remembers what was last written,
// so an unchanged state costs no redraw.
bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::IsInteractable(gameObject());
}

// SetInteractable can drop a press, so this const query works on a copy and leaves the real state
// alone.
SelectionState Selectable::CurrentState() const {
    SelectableBehavior copy = behavior_;
    copy.SetInteractable(IsInteractable());
    return copy.State();
}

void Selectable::Awake() {
    // A target assigned before Awake is kept.
    if (!targetGraphic) {
        targetGraphic = gameObject().GetComponent<Image>();
    }
}

void Selectable::OnEnable() {
    // Forces the next ApplyState to write, even when the state equals the one last shown.
    applied_ = false;
    ApplyState();
}

// Press and hover end here, since a control that is off may miss the matching up and exit events
// and would come back looking pressed.
void Selectable::OnDisable() {
    behavior_.PointerUp();
    behavior_.PointerExit();
}

namespace {

// The picture a sprite swap shows in `state`; null: the image's own sprite.
const std::shared_ptr<Sprite>& SwapSprite(const SpriteState& sprites, SelectionState state) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::shared_ptr<Sprite> own;
    switch (state) {
        case SelectionState::Highlighted:
            return sprites.highlightedSprite;
        case SelectionState::Pressed:
            return sprites.pressedSprite;
        case SelectionState::Disabled:
            return sprites.disabledSprite;
        default:
            return own;
    }
}

}  // namespace

void Selectable::ApplyState() {
    behavior_.SetInteractable(IsInteractable());
    const SelectionState state = behavior_.State();
    Graphic* target = targetGraphic.Get();
    if (target && target->IsDestroyed()) {
        target = nullptr;
    }
    // Null for a missing target or one that is not an Image, in which case a sprite swap changes
    // nothing.
    Image* swapped = transition == SelectableTransition::SpriteSwap ? dynamic_cast<Image*>(target) : nullptr;
    // State pictures replaced while the state stays (a screen switching its language) show at once.
    const bool swapOutdated = swapped && swapped->overrideSprite != SwapSprite(spriteState, state);
    if (applied_ && state == shown_ && !swapOutdated) {
        return;
    }
    applied_ = true;
    shown_ = state;
    Redraw::Mark();
    if (swapped) {
        swapped->overrideSprite = SwapSprite(spriteState, state);
        return;
    }
    if (target && transition == SelectableTransition::ColorTint) {
        // Normal has no case of its own and keeps this starting value.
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
        // The multiplier scales alpha as well: the default disabled alpha of 0.5 with a multiplier
        // of 2 becomes 1.
        target->stateTint = {tint->r * m, tint->g * m, tint->b * m, tint->a * m};
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    // PointerDown records a press only while behavior_ is interactable, so the flag is refreshed
    // first in case it changed since the last layout.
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

// The base of pressable controls: interactable flag, press/hover state machine and state visuals.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerEvents.h"

namespace Quenbrook::Platform {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint, SpriteSwap };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

// Pictures shown in each state instead of the image's own sprite (null: keep the own sprite).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// The press/hover logic alone, without objects or pixels. Pressed wins over highlighted; a control that
// is not interactable is Disabled and forgets its press.
class SelectableBehavior {
  public:
    void PointerEnter() { inside_ = true; }
    void PointerExit() { inside_ = false; }
    void PointerDown() { down_ = interactable_; }
    void PointerUp() { down_ = false; }
    void SetInteractable(bool value) {
        interactable_ = value;
        if (!value) {
            down_ = false;
        }
    }
    bool Interactable() const { return interactable_; }
    bool IsPressed() const { return down_; }
    bool IsInside() const { return inside_; }
    SelectionState State() const {
        if (!interactable_) {
            return SelectionState::Disabled;
        }
        if (down_) {
            return SelectionState::Pressed;
        }
        return inside_ ? SelectionState::Highlighted : SelectionState::Normal;
    }

  private:
    bool interactable_ = true;
    bool inside_ = false;
    bool down_ = false;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;  // default: the Image on the same object

    // Interactable here and not switched off by a canvas group above.
    bool IsInteractable() const;
    SelectionState CurrentState() const;
    const SelectableBehavior& Behavior() const { return behavior_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLayout() override { ApplyState(); }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

  protected:
    // Brings the visuals in line with the state (also called each layout phase).
    void ApplyState();
    SelectableBehavior behavior_;

  private:
    SelectionState shown_ = SelectionState::Normal;
    bool applied_ = false;
};

}  // namespace Quenbrook::Platform

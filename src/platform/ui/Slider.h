// The slider control: a value between a minimum and a maximum, set by pressing or dragging along it.
#pragma once

#include "platform/object/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Quenbrook::Platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// The fill rect is stretched from the start to the value and the handle placed at the value, both by
// their anchors inside their parents; the pointer is measured in the handle's (else the fill's, else
// the slider's) parent rect.
class Slider : public Selectable, public IDragHandler {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;

    // Raised with the new value whenever it changes through SetValue or the pointer.
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds for wholeNumbers), moves the fill and handle, raises onValueChanged on change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void Awake() override;
    void OnLayout() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

  private:
    float Clamped(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 world);
    float value_ = 0;
};

}  // namespace Quenbrook::Platform

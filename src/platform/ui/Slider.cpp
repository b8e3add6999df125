// Slider value, visuals and pointer input.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"

namespace Quenbrook::Platform {

namespace {
// Keeps a value within its range and mirrors it in the anchors of the fill and the handle. A
// pointer position becomes a fraction of the track in SetFromPointer, then a value in
// SetNormalizedValue, and SetValue stores it, moves the visuals and notifies. UpdateVisuals goes
// the other way, from value to fraction, so both must treat direction alike. These two helpers are
// what they share for that.
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
bool Vertical(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
}  // namespace

// Minimum and maximum may be given in either order, but std::clamp needs the lower bound first.
float Slider::Clamped(float value) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A descending one works: from 10 to 0, the value 2.5
    // gives -7.5 / -10 = 0.75.
    if (maxValue == minValue) {
        return 0;
    }
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    const float next = Clamped(value);
    // Compared after clamping, so pushing past the end of the range raises no further events.
    if (next == value_) {
        UpdateVisuals();
        return;
    }
    value_ = next;
    // Value and visuals are both up to date before listeners run, so they can read the slider or
    // set it again.
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::Awake() {
    Selectable::Awake();
    // The initial value is brought into range without an event.
    value_ = Clamped(value_);
    UpdateVisuals();
}

void Slider::OnLayout() {
    Selectable::OnLayout();
    // Repeated each layout, so direct changes to fields such as maxValue or direction reach the
    // anchors.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool reversed = Reversed(direction);
    const int axis = Vertical(direction) ? 1 : 0;
    // Writes only the slider's own axis and leaves the cross-axis anchors as they were laid out.
    auto set = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, and the handle sits at 0.25 or
    // 0.75.
    if (GameObject* fillObject = fillRect.Get()) {
        RectTransform& fill = fillObject->Transform();
        set(fill.anchorMin, reversed ? 1 - t : 0);
        set(fill.anchorMax, reversed ? 1 : t);
    }
    if (GameObject* handleObject = handleRect.Get()) {
        RectTransform& handle = handleObject->Transform();
        set(handle.anchorMin, reversed ? 1 - t : t);
        set(handle.anchorMax, reversed ? 1 - t : t);
    }
    Redraw::Mark();
}

void Slider::SetFromPointer(Vector2 world) {
    GameObject* handleObject = handleRect.Get();
    GameObject* fillObject = fillRect.Get();
    // The anchors are fractions of the parent's rect, so measuring there puts the handle under the
    // pointer.
    GameObject* area = handleObject ? handleObject->Parent() : fillObject ? fillObject->Parent() : nullptr;
    const RectTransform& t = area ? area->Transform() : Transform();
    const Vector2 local = t.WorldToLocal(world);
    const Rect r = t.rect();
    const bool vertical = Vertical(direction);
    const float length = vertical ? r.height : r.width;
    // A track with no length yet has no fraction to compute, so the value stays.
    if (length <= 0) {
        return;
    }
    // On a track from -50 to 150, a pointer at local x 0 gives 50 / 200 = 0.25, or 0.75 once
    // reversed. Dragging beyond an end holds the value at that end.
    float fraction = std::clamp(vertical ? (local.y - r.y) / length : (local.x - r.x) / length, 0.0f, 1.0f);
    if (Reversed(direction)) {
        fraction = 1 - fraction;
    }
    SetNormalizedValue(fraction);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The base call comes first so that the pressed state is set before the value changes and
    // listeners run.
    Selectable::OnPointerDown(data);
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetFromPointer(data.position);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetFromPointer(data.position);
    }
}

}  // namespace Quenbrook::Platform

// Size fitting and size-change notification.
#include "platform/ui/ContentSizeFitter.h"

#include "platform/object/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"

namespace Quenbrook::Platform {

namespace {

// Resizes an object to its measured content and raises events when a size changes. Fit runs
// FitAxis for the width and then the height, and stays silent when both already match, so a
// settled layout raises nothing.
bool FitAxis(GameObject& object, Axis axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) {
        return false;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(object, axis)
                                                : LayoutUtility::GetPreferredSize(object, axis);
    const Rect r = object.Transform().rect();
    const float current = axis == Axis::Horizontal ? r.width : r.height;
    if (current == size) {
        return false;
    }
    object.Transform().SetSizeWithCurrentAnchors(axis, size);
    return true;
}

}  // namespace

void ContentSizeFitter::Fit() {
    GameObject& object = gameObject();
    bool changed = FitAxis(object, Axis::Horizontal, horizontalFit);
    // FitAxis stands left of || on purpose: the other way round, a changed width would
    // short-circuit and leave the height unfitted.
    changed = FitAxis(object, Axis::Vertical, verticalFit) || changed;
    if (!changed) {
        return;
    }
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) {
        group->Relayout();
    }
    sizeChanged.Invoke(this);
}

// Recording the size here keeps the first layout after enabling from reporting a change.
void RectSizeNotifier::OnEnable() {
    const Rect r = Transform().rect();
    seenWidth_ = r.width;
    seenHeight_ = r.height;
}

void RectSizeNotifier::OnLayout() {
    const Rect r = Transform().rect();
    if (r.width == seenWidth_ && r.height == seenHeight_) {
        return;
    }
    // Stored before the event, so a layout run from inside a handler does not report the same
    // change again.
    seenWidth_ = r.width;
    seenHeight_ = r.height;
    dimensionsChanged.Invoke(this);
}

}  // namespace Quenbrook::Platform

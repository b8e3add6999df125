// Layout sizes: a LayoutElement's own values win, else the largest opinion of the object's elements.
#include "platform/ui/LayoutElement.h"

#include <algorithm>

#include "platform/object/GameObject.h"

namespace Quenbrook::Platform {

namespace {

// Answers how large an object wants to be along one axis. The LayoutUtility getters hand a Kind to
// Query, which takes the enabled LayoutElement's value through Override if it has one, and
// otherwise the largest answer among the object's ILayoutElement components.
enum class Kind { Min, Preferred, Flexible };

float Override(const LayoutElement& element, Axis axis, Kind kind) {
    const bool h = axis == Axis::Horizontal;
    switch (kind) {
        case Kind::Min:
            return h ? element.minWidth : element.minHeight;
        case Kind::Preferred:
            return h ? element.preferredWidth : element.preferredHeight;
        default:
            return h ? element.flexibleWidth : element.flexibleHeight;
    }
}

float Query(GameObject& object, Axis axis, Kind kind, float fallback) {
    if (auto* element = object.GetComponent<LayoutElement>(); element && element->enabled) {
        const float value = Override(*element, axis, kind);
        // Zero is a real override; a negative value falls through to the other components.
        if (value >= 0) {
            return value;
        }
    }
    // Stays negative when no component has an opinion, which selects the fallback.
    float best = -1;
    for (ILayoutElement* element : object.GetComponents<ILayoutElement>()) {
        const float value = kind == Kind::Min         ? element->MinSize(axis)
                            : kind == Kind::Preferred ? element->PreferredSize(axis)
                                                      : element->FlexibleSize(axis);
        best = std::max(best, value);
    }
    return best >= 0 ? best : fallback;
}

}  // namespace

float LayoutUtility::GetMinSize(GameObject& object, Axis axis) {
    return Query(object, axis, Kind::Min, 0);
}

float LayoutUtility::GetPreferredSize(GameObject& object, Axis axis) {
    // The minimum wins even over an explicit preferred size: minimum 80 with preferred 50 gives
    // 80.
    return std::max(GetMinSize(object, axis), Query(object, axis, Kind::Preferred, 0));
}

float LayoutUtility::GetFlexibleSize(GameObject& object, Axis axis) {
    return Query(object, axis, Kind::Flexible, 0);
}

bool LayoutUtility::IgnoresLayout(GameObject& object) {
    auto* element = object.GetComponent<LayoutElement>();
    // A disabled LayoutElement doesn't take its object out of the layout.
    return element && element->enabled && element->ignoreLayout;
}

}  // namespace Quenbrook::Platform

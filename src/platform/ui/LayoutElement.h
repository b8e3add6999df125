// Sizes a control offers to layout groups and size fitters, and a component that overrides them.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/RectTransform.h"

namespace Quenbrook::Platform {

class GameObject;

// Implemented by controls with a natural size (text, image, layout groups). -1 means "no opinion".
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(Axis) { return -1; }
    virtual float PreferredSize(Axis) { return -1; }
    virtual float FlexibleSize(Axis) { return -1; }
};

// Values >= 0 replace what the other components of the object say.
class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;  // layout groups skip the object
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

class LayoutUtility {
  public:
    static float GetMinSize(GameObject& object, Axis axis);
    // The larger of the minimum and what the object's elements prefer.
    static float GetPreferredSize(GameObject& object, Axis axis);
    static float GetFlexibleSize(GameObject& object, Axis axis);
    static bool IgnoresLayout(GameObject& object);
};

}  // namespace Quenbrook::Platform

// The view the frame is drawn from: moving the camera moves everything on screen the other way.
#pragma once

#include "platform/core/Math.h"
#include "platform/object/Component.h"

namespace Quenbrook::Platform {

// At rest the camera's object sits at the centre of the screen (a root object with the default centred
// anchors and no offset); the drawing is shifted by how far it is from there. Only the main camera counts.
class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    // The first camera created that is active and enabled, or null.
    static Camera* Main();

    // How far the drawing is shifted: the screen's centre minus the camera's world position.
    Vector2 ViewOffset() const;

    // The framing a scene asks for: half the view's height in world units, and the part of the screen
    // the view fills, as fractions (x, y, width, height). The stage is always drawn at its design size
    // and the window renderer fits it into the window with bars, so drawing reads neither.
    float orthographicSize = 2.7f;
    Rect rect{0, 0, 1, 1};
};

}  // namespace Quenbrook::Platform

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
};

}  // namespace Quenbrook::Platform

// Frames a camera for a fixed design size: the view keeps the design's proportions and the rest of the
// screen becomes bars, left and right on a wider screen, top and bottom on a taller one.
#pragma once

#include "platform/core/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Camera.h"

class CameraScript : public Quenbrook::Platform::Component {
  public:
    Quenbrook::Platform::Ref<Quenbrook::Platform::Camera> cam;  // none: the camera on the same object
    float width = 960;                                          // the design size in pixels
    float height = 540;
    float pixelPerUnit = 100;

    // Sets the camera's orthographic size and viewport for the screen (the stage's root size).
    void Awake() override;

    // The viewport for a `screen` of pixels and a `design` size, as fractions of the screen. A screen or
    // design without area gets the whole screen.
    static Quenbrook::Platform::Rect ViewportRect(Quenbrook::Platform::Vector2 screen,
                                                  Quenbrook::Platform::Vector2 design);
};

// The letterbox rule.
#include "screens/scenario/opening/CameraScript.h"

#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"

// Fits the camera to the design size once, on creation, so a later change of screen size is not
// followed.
void CameraScript::Awake() {
    Quenbrook::Platform::Camera* camera = cam.Get();
    if (!camera) {
        camera = gameObject().GetComponent<Quenbrook::Platform::Camera>();
    }
    if (!camera) {
        return;
    }
    if (pixelPerUnit > 0) {
        // Half the design height in world units: 540 * 0.5 / 100 = 2.7.
        camera->orthographicSize = height * 0.5f / pixelPerUnit;
    }
    camera->rect = ViewportRect(Quenbrook::Platform::RectTransform::RootSize(), {width, height});
}

Quenbrook::Platform::Rect CameraScript::ViewportRect(Quenbrook::Platform::Vector2 screen,
                                                     Quenbrook::Platform::Vector2 design) {
    if (screen.x <= 0 || screen.y <= 0 || design.x <= 0 || design.y <= 0) {
        return {0, 0, 1, 1};
    }
    // A 1200 x 540 screen has ratio 0.45 against 0.5625, so the view is 960 / 1200 = 0.8 wide with
    // bars of 0.1.
    if (screen.y / screen.x < design.y / design.x) {
        // Wider than the design: the full height, bars left and right.
        const float viewWidth = design.x / (design.y / screen.y * screen.x);
        return {(1 - viewWidth) / 2, 0, viewWidth, 1};
    }
    // A 960 x 720 screen gives 540 / 720 = 0.75, with bars of 0.125.
    const float viewHeight = design.y / (design.x / screen.x * screen.y);
    return {0, (1 - viewHeight) / 2, 1, viewHeight};
}

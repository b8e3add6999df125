// Root canvas placement.
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/object/GameObject.h"

namespace Quenbrook::Platform {

// Fits a root canvas to the screen by overwriting its transform. ApplyScaling leaves nested
// canvases alone, takes a scale from ScaleFor and divides the screen size by it, so that size
// times scale covers the screen again.
bool Canvas::IsRootCanvas() const {
    for (GameObject* parent = gameObject().Parent(); parent; parent = parent->Parent()) {
        if (auto* canvas = parent->GetComponent<Canvas>(); canvas && canvas->enabled) {
            return false;
        }
    }
    return true;
}

float Canvas::ScaleFor(Vector2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0) {
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    }
    // Averaging logarithms multiplies ratios: a 1920x540 screen against 960x540 gives 1 and 0, so
    // a match of 0.5 yields 2^0.5, about 1.41.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

void Canvas::ApplyScaling() {
    if (!IsRootCanvas()) {
        return;
    }
    const Vector2 screen = RectTransform::RootSize();
    const float scale = ScaleFor(screen);
    RectTransform& t = Transform();
    t.anchorMin = {0, 0};
    t.anchorMax = {0, 0};
    t.pivot = {0, 0};
    t.anchoredPosition = {0, 0};
    t.localEulerZ = 0;
    t.localScale = {scale, scale, 1};
    t.sizeDelta = {screen.x / scale, screen.y / scale};
}

}  // namespace Quenbrook::Platform

// A drawing surface: sorts its subtree against other canvases and scales its reference resolution to the
// screen.
#pragma once

#include "platform/core/Math.h"
#include "platform/object/Component.h"

namespace Quenbrook::Platform {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// A root canvas (no canvas above it) owns its transform: it covers the whole screen and is scaled so
// that `referenceResolution` units map onto the screen. Canvases draw in ascending sortingOrder
// (ties: in tree order); a nested canvas sorts on its own only with overrideSorting.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{960, 540};
    // 0: scale by width, 1: by height, in between: a logarithmic blend of the two.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize: units to pixels

    bool IsRootCanvas() const;
    // Whether it starts its own sorting batch (a root canvas, or a nested one that overrides sorting).
    bool SortsOnItsOwn() const { return IsRootCanvas() || overrideSorting; }
    // The scale from canvas units to screen pixels for `screen` (the root size).
    float ScaleFor(Vector2 screen) const;
    // Places a root canvas over the whole root rect at its scale (done every layout phase).
    void ApplyScaling();

    void Awake() override { ApplyScaling(); }
    void OnLayout() override { ApplyScaling(); }
};

}  // namespace Quenbrook::Platform

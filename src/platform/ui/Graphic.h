// The base of every drawn control: colour, raycast target, material, and where it lands on screen.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/object/Component.h"
#include "platform/object/IGraphicColor.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Quenbrook::Platform {

// Where a control is on screen: its rect unrotated about its centre, the rotation, and the scale from
// its own units to screen pixels (a canvas's scale).
struct ScreenQuad {
    Rect rect;
    float rotationDegrees = 0;
    float scale = 1;
};

struct UiDrawContext {
    Renderer& renderer;
    float alpha = 1;  // product of the canvas groups above the control
};

// Fields are plain values; a change is noticed in the layout phase (OnLayout) and redraws the frame.
class Graphic : public Component, public IGraphicColor {
  public:
    Color color = Color::White();
    bool raycastTarget = true;  // false: pointer hit tests pass through it
    // Drawn with this material's effect instead of the control's own look (null: none).
    std::shared_ptr<Material> material;
    // Multiplied into `color` by a button's colour transition.
    Color stateTint = Color::White();

    Color GetColor() const override { return color; }
    void SetColor(Color value) override;

    virtual void Draw(UiDrawContext& context) = 0;
    // Whether a pointer at `world` (root pixels) hits the control; default: inside its rect.
    virtual bool HitTest(Vector2 world) const;

    ScreenQuad Quad() const;
    // Colour with the state tint and the canvas groups' alpha.
    Color DrawColor(const UiDrawContext& context) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnLayout() override;

  protected:
    // Subclasses mix what they draw from into this; a change marks the frame for drawing.
    virtual size_t Fingerprint() const;
    static size_t Mix(size_t seed, size_t value) {
        return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
    }
    static size_t Mix(size_t seed, float value);
    static size_t Mix(size_t seed, Color value);

  private:
    size_t seenFingerprint_ = 0;
};

}  // namespace Quenbrook::Platform

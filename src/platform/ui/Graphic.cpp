// Graphic basics: screen placement from the world corners, change detection, colour.
#include "platform/ui/Graphic.h"

#include <cmath>
#include <cstring>

#include "platform/object/CanvasGroup.h"
#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"

namespace Quenbrook::Platform {

// Works out where a graphic is drawn and in what colour, and requests a redraw when its look
// changes. SetColor, enabling and disabling mark the redraw at once. Fields written directly are
// caught in OnLayout, which compares a hash of them with the one from the last change.
void Graphic::SetColor(Color value) {
    color = value;
    Redraw::Mark();
}

bool Graphic::HitTest(Vector2 world) const {
    return Transform().ContainsWorldPoint(world);
}

ScreenQuad Graphic::Quad() const {
    const auto corners = Transform().WorldCorners();  // lower-left, upper-left, upper-right, lower-right
    const Vector2 right = corners[3] - corners[0];
    const Vector2 up = corners[1] - corners[0];
    const float width = right.Length();
    const float height = up.Length();
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    ScreenQuad quad;
    // The rect is the unrotated box around the centre; the angle is handed over separately.
    quad.rect = {centre.x - width / 2, centre.y - height / 2, width, height};
    quad.rotationDegrees = std::atan2(right.y, right.x) * 180.0f / 3.14159265358979323846f;
    // Snaps rounding noise to exactly 0, so an upright graphic reports no rotation.
    if (std::fabs(quad.rotationDegrees) < 0.01f) {
        quad.rotationDegrees = 0;
    }
    // Geometric mean of the axis scales; unaffected by rotation and defined for empty rects.
    const float det = std::fabs(Transform().LocalToWorldMatrix().Determinant());
    // Axis scales of 2 and 8 give a determinant of 16 and a scale of 4; a collapsed axis falls
    // back to 1.
    quad.scale = det > 0 ? std::sqrt(det) : 1.0f;
    return quad;
}

// Channels multiply: alpha 0.8 with tint 0.5 and context 0.5 draws at 0.2.
Color Graphic::DrawColor(const UiDrawContext& context) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a * context.alpha};
}

void Graphic::OnEnable() {
    Redraw::Mark();
}
void Graphic::OnDisable() {
    Redraw::Mark();
}

void Graphic::OnLayout() {
    const size_t fingerprint = Fingerprint();
    if (fingerprint != seenFingerprint_) {
        seenFingerprint_ = fingerprint;
        Redraw::Mark();
    }
}

size_t Graphic::Mix(size_t seed, float value) {
    uint32_t bits = 0;
    // Hashes the exact bits, so even the smallest change of value gives different input.
    std::memcpy(&bits, &value, sizeof bits);
    return Mix(seed, size_t(bits));
}

size_t Graphic::Mix(size_t seed, Color value) {
    return Mix(Mix(Mix(Mix(seed, value.r), value.g), value.b), value.a);
}

size_t Graphic::Fingerprint() const {
    size_t seed = Mix(Mix(size_t(1), color), stateTint);
    seed = Mix(seed, size_t(raycastTarget));
    // The address reveals a swapped material, and the loop below a changed parameter on the same
    // one.
    seed = Mix(seed, reinterpret_cast<size_t>(material.get()));
    if (material) {
        for (const auto& [name, value] : material->Floats()) {
            seed = Mix(Mix(seed, std::hash<std::string>()(name)), value);
        }
    }
    return seed;
}

}  // namespace Quenbrook::Platform

// A 2-D affine transform (2x2 linear part plus translation) for turning local rect points into world points.
#pragma once

#include <cmath>

#include "platform/core/Math.h"

namespace Quenbrook::Platform {

// Maps p to (a*p.x + c*p.y + tx, b*p.x + d*p.y + ty); column-vector convention, so A * B applies B first.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Identity() { return {}; }
    // Translate * rotate (degrees, counter-clockwise) * scale: the local-to-parent map of one transform.
    static Affine2 Trs(Vector2 translation, float degrees, Vector2 scale) {
        const float radians = degrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Determinant() const { return a * d - b * c; }
    // The inverse map; a degenerate transform (scale 0) inverts to the identity's translation-only undo.
    Affine2 Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) {
            return {1, 0, 0, 1, -tx, -ty};
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace Quenbrook::Platform

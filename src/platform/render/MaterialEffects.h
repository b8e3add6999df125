// Drawing effects selected by a material's shader name; the slit wipe ("Slit") is built in.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace Quenbrook::Platform {

class Renderer;

class MaterialEffects {
  public:
    using Effect = std::function<void(Renderer& renderer, const Material& material, Rect dest, Color tint)>;

    // Adds or replaces the effect for `shader`.
    static void Register(const std::string& shader, Effect effect);
    // The effect for `shader`, or null when none is registered.
    static const Effect* Find(const std::string& shader);

    // The slit wipe: "_Split" bands across `dest` (at least 1, at most one per pixel of width),
    // "_AnimTime" progress 0..1, "_FadeType"
    // 0 (the bands open: covered at 0, clear at 1) or 1 (the bands close: clear at 0, covered at 1),
    // "_Reverse" 0 (each band moves left to right) or 1 (right to left). Bands are drawn in black with
    // the tint's alpha.
    static void DrawSlit(Renderer& renderer, const Material& material, Rect dest, Color tint);
};

}  // namespace Quenbrook::Platform

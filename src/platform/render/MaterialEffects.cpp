// Registry of material effects and the built-in slit wipe.
#include "platform/render/MaterialEffects.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/Renderer.h"

namespace Quenbrook::Platform {

namespace {
std::map<std::string, MaterialEffects::Effect>& Effects() {
    static std::map<std::string, MaterialEffects::Effect> effects = {{"Slit", &MaterialEffects::DrawSlit}};
    return effects;
}
}  // namespace

void MaterialEffects::Register(const std::string& shader, Effect effect) {
    Effects()[shader] = std::move(effect);
}

const MaterialEffects::Effect* MaterialEffects::Find(const std::string& shader) {
    auto found = Effects().find(shader);
    return found == Effects().end() ? nullptr : &found->second;
}

namespace {
// A property read as a number in [low, high]; not-a-number counts as `low`.
float Clamped(const Material& material, const std::string& property, float low, float high) {
    const float value = material.GetFloat(property);
    return value >= low ? std::min(value, high) : low;
}
}  // namespace

void MaterialEffects::DrawSlit(Renderer& renderer, const Material& material, Rect dest, Color tint) {
    // More bands than pixels would only cost time: a band keeps at least one pixel.
    const float mostBands = std::max(1.0f, std::floor(dest.width));
    const int bands = int(Clamped(material, "_Split", 1, mostBands));
    const float progress = Clamped(material, "_AnimTime", 0, 1);
    const bool closing = material.GetFloat("_FadeType") >= 0.5f;
    const bool leftwards = material.GetFloat("_Reverse") >= 0.5f;
    const float covered = closing ? progress : 1 - progress;
    if (covered <= 0) {
        return;
    }
    // Closing bands grow from their leading edge; opening ones shrink towards their trailing edge.
    const bool coverAtLeft = closing != leftwards;
    const Color black{0, 0, 0, tint.a};
    // Both edges of a band come from the same expression as its neighbours', so fully covered bands meet
    // without a seam.
    auto edge = [&](int i) { return dest.x + dest.width * float(i) / float(bands); };
    for (int i = 0; i < bands; ++i) {
        const float left = edge(i);
        const float right = edge(i + 1);
        if (covered >= 1) {
            renderer.FillRect({left, dest.y, right - left, dest.height}, black);
            continue;
        }
        const float cover = (right - left) * covered;
        renderer.FillRect({coverAtLeft ? left : right - cover, dest.y, cover, dest.height}, black);
    }
}

}  // namespace Quenbrook::Platform

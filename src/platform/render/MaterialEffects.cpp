// Registry of material effects and the built-in slit wipe.
#include "platform/render/MaterialEffects.h"

#include <algorithm>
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

void MaterialEffects::DrawSlit(Renderer& renderer, const Material& material, Rect dest, Color tint) {
    const int bands = std::max(1, int(material.GetFloat("_Split")));
    const float progress = std::clamp(material.GetFloat("_AnimTime"), 0.0f, 1.0f);
    const bool closing = material.GetFloat("_FadeType") >= 0.5f;
    const bool leftwards = material.GetFloat("_Reverse") >= 0.5f;
    const float covered = closing ? progress : 1 - progress;
    if (covered <= 0) {
        return;
    }
    const float bandWidth = dest.width / float(bands);
    const float coverWidth = bandWidth * covered;
    // Closing bands grow from their leading edge; opening ones shrink towards their trailing edge.
    const bool coverAtLeft = closing != leftwards;
    const Color black{0, 0, 0, tint.a};
    for (int i = 0; i < bands; ++i) {
        const float bandX = dest.x + bandWidth * float(i);
        const float x = coverAtLeft ? bandX : bandX + bandWidth - coverWidth;
        renderer.FillRect({x, dest.y, coverWidth, dest.height}, black);
    }
}

}  // namespace Quenbrook::Platform

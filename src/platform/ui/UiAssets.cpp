// Asset resolvers for scene files.
#include "platform/ui/UiAssets.h"

namespace Quenbrook::Platform {

namespace {
// Keeps one program-wide resolver per asset kind and passes lookups on to it. While no resolver is
// installed, a lookup gives null, the same answer as for an unknown name, so callers have a single
// failure case to handle.
UiAssets::SpriteResolver spriteResolver;
UiAssets::FontResolver fontResolver;
UiAssets::MaterialResolver materialResolver;
}  // namespace

void UiAssets::SetSpriteResolver(SpriteResolver resolver) {
    spriteResolver = std::move(resolver);
}
void UiAssets::SetFontResolver(FontResolver resolver) {
    fontResolver = std::move(resolver);
}
void UiAssets::SetMaterialResolver(MaterialResolver resolver) {
    materialResolver = std::move(resolver);
}

std::shared_ptr<Sprite> UiAssets::FindSprite(const std::string& name, const std::string& file) {
    return spriteResolver ? spriteResolver(name, file) : nullptr;
}

std::shared_ptr<Font> UiAssets::FindFont(const std::string& name, const std::string& file) {
    return fontResolver ? fontResolver(name, file) : nullptr;
}

std::shared_ptr<Material> UiAssets::FindMaterial(const std::string& name, const std::string& file) {
    std::shared_ptr<Material> asset = materialResolver ? materialResolver(name, file) : nullptr;
    // Copies on each call, so two lookups of one name give two separate materials.
    return asset ? std::make_shared<Material>(*asset) : nullptr;
}

// Clearing a resolver also destroys whatever it captured.
void UiAssets::Reset() {
    spriteResolver = nullptr;
    fontResolver = nullptr;
    materialResolver = nullptr;
}

}  // namespace Quenbrook::Platform

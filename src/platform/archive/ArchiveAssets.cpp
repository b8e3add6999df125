// Releasing the payloads of the typed assets.
#include "platform/archive/ArchiveAssets.h"

namespace Quenbrook::Platform {

// Drops each asset's payload, swapping strings and vectors with empty ones because clear() would
// keep their memory, and sets the flag that makes Archive::LoadAsset build a fresh object.
void SpriteAsset::Release() {
    std::vector<uint8_t>().swap(bytes);
    released = true;
}

void TextAsset::Release() {
    std::string().swap(text);
    released = true;
}

void AudioClipAsset::Release() {
    std::vector<uint8_t>().swap(bytes);
    released = true;
}

void TemplateAsset::Release() {
    std::string().swap(json);
    released = true;
}

void MaterialAsset::Release() {
    material = Material();
    released = true;
}

}  // namespace Quenbrook::Platform

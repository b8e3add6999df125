// Reading the settings that come with assets: picture headers, sprite slicing and pivot, materials.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/archive/ArchiveAssets.h"

namespace Quenbrook::Platform {

// Sets the sprite's format and size from its file header ("unknown", 0 x 0 when it is no PNG).
void ReadPictureHeader(SpriteAsset& sprite);

// Applies a sprite settings document: {"border": {"left", "bottom", "right", "top"}, "pivot": {"x", "y"}},
// every key optional. Throws ArchiveError naming `where` and the field when the document is bad.
void ApplySpriteSettings(SpriteAsset& sprite, const std::vector<uint8_t>& json, std::string_view where);

// Reads a material document: {"shader": "SlitWipe", "floats": {"_Value": 0.5, ...}}.
void ReadMaterialSettings(MaterialAsset& material, const std::vector<uint8_t>& json, std::string_view where);

}  // namespace Quenbrook::Platform

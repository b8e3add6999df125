// How an archive entry's file name tells its asset type and the names callers use for it.
#pragma once

#include <string>
#include <string_view>

namespace Quenbrook::Platform {

// Kinds of entries: the five asset types plus the settings file that goes with a sprite.
// "b01.png" is a sprite, "b01.sprite.json" its slicing and pivot, "x.template.json" a template,
// "x.material.json" a material, ".ogg"/".wav" audio; every other entry is a text asset.
enum class EntryKind { Sprite, SpriteSettings, Text, AudioClip, Template, Material };

struct EntryName {
    EntryKind kind = EntryKind::Text;
    std::string key;        // the entry name without its type suffix: "faces/b01"
    std::string shortName;  // the last part of the key: "b01"
};

EntryName ClassifyEntry(std::string_view entryName);

// Entries already compressed (pictures) or read in place (audio) are stored, the rest deflated.
bool IsStoredUncompressed(EntryKind kind);

}  // namespace Quenbrook::Platform

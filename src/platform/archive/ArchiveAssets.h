// The typed assets an archive hands out: sprites, texts, audio clips, templates and materials.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace Quenbrook::Platform {

enum class AssetType { Sprite, Text, AudioClip, Template, Material };

// What every asset has. Assets are shared: the archive that made one hands the same object to every
// caller until it is released. Release() frees the payload; a released asset stays a valid object.
struct Asset {
    std::string name;  // short name, as callers ask for it: "b01"
    std::string path;  // entry name inside the archive: "b01.png"
    bool released = false;

    virtual ~Asset() = default;
    virtual void Release() { released = true; }
};

// A picture: the encoded file (the renderer decodes it) plus its size, slicing and pivot.
struct SpriteAsset : Asset {
    static constexpr AssetType TYPE = AssetType::Sprite;
    std::vector<uint8_t> bytes;
    std::string format;  // "png"; anything else is "unknown" and cannot be drawn
    int width = 0;       // pixels, read from the file's header
    int height = 0;
    SpriteBorder border;        // nine-slice borders in pixels; none by default
    Vector2 pivot{0.5f, 0.5f};  // fraction of the size from the lower-left corner; default the centre

    void Release() override;
};

// A text or binary table: the entry's bytes, UTF-8 for text.
struct TextAsset : Asset {
    static constexpr AssetType TYPE = AssetType::Text;
    std::string text;

    void Release() override;
};

// An encoded sound (Ogg Vorbis or WAV); the audio layer decodes it.
struct AudioClipAsset : Asset {
    static constexpr AssetType TYPE = AssetType::AudioClip;
    std::vector<uint8_t> bytes;
    std::string format;  // "ogg" or "wav"

    void Release() override;
};

// A template ("prefab"): the JSON text of an object tree, instantiated by the object layer.
struct TemplateAsset : Asset {
    static constexpr AssetType TYPE = AssetType::Template;
    std::string json;

    void Release() override;
};

// A material as the archive holds it; copy `material` to get an instance whose properties can change.
struct MaterialAsset : Asset {
    static constexpr AssetType TYPE = AssetType::Material;
    Material material;

    void Release() override;
};

}  // namespace Quenbrook::Platform

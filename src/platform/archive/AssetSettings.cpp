// Parsing picture headers and the JSON settings of sprites and materials.
#include "platform/archive/AssetSettings.h"

#include <algorithm>
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/archive/Archive.h"

namespace Quenbrook::Platform {
namespace {

// Fills sprites and materials from raw entry bytes: the picture size from the PNG header, the rest
// from JSON settings. Both settings readers parse the document first, then take the fields they
// know, ignore others and keep defaults for missing ones. A field of the wrong type ends in Fail,
// which throws an ArchiveError, whereas an unknown picture format is only marked on the sprite.
constexpr std::array<uint8_t, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Needs four bytes from `at` on; the caller checks the length. The bytes 0, 0, 2, 128 give 2 * 256
// + 128 = 640.
uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
           uint32_t(bytes[at + 3]);
}

// Joins the parts with ": ", as in "b01.sprite.json: border.left: expected a number"; an empty
// field is left out for problems of the whole document.
[[noreturn]] void Fail(std::string_view where, std::string_view field, std::string_view problem) {
    std::string message(where);
    if (!field.empty()) {
        message += ": ";
        message += field;
    }
    message += ": ";
    message += problem;
    throw ArchiveError(message);
}

nlohmann::json ParseDocument(const std::vector<uint8_t>& json, std::string_view where) {
    // The last argument turns parser exceptions off; bad input yields a discarded value, reported
    // below as an ArchiveError like other bad settings.
    nlohmann::json document = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (document.is_discarded()) {
        Fail(where, "", "not valid JSON");
    }
    if (!document.is_object()) {
        Fail(where, "", "expected an object");
    }
    return document;
}

// Only a missing key gives the fallback; a key that is present with null or a string is an error.
// `field` serves the message alone.
float ReadNumber(const nlohmann::json& object, const char* key, float fallback, std::string_view where,
                 const std::string& field) {
    auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_number()) {
        Fail(where, field + "." + key, "expected a number");
    }
    return found->get<float>();
}

// The result points into `document` and must not outlive it; null means the key is missing.
const nlohmann::json* ReadObject(const nlohmann::json& document, const char* key, std::string_view where) {
    auto found = document.find(key);
    if (found == document.end()) {
        return nullptr;
    }
    if (!found->is_object()) {
        Fail(where, key, "expected an object");
    }
    return &*found;
}

}  // namespace

void ReadPictureHeader(SpriteAsset& sprite) {
    const std::vector<uint8_t>& bytes = sprite.bytes;
    // The signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || !std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), bytes.begin()) ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + 12, 4) != "IHDR") {
        // Not an error: the asset still loads with its bytes, but without a size.
        sprite.format = "unknown";
        sprite.width = sprite.height = 0;
        return;
    }
    sprite.format = "png";
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, so the width starts at
    // 16 and the height at 20, which explains the minimum of 24 bytes.
    sprite.width = static_cast<int>(BigEndian32(bytes, 16));
    sprite.height = static_cast<int>(BigEndian32(bytes, 20));
}

void ApplySpriteSettings(SpriteAsset& sprite, const std::vector<uint8_t>& json, std::string_view where) {
    const nlohmann::json document = ParseDocument(json, where);
    // A border object sets all four sides, with 0 for those it leaves out; without one the
    // sprite's border is untouched.
    if (const nlohmann::json* border = ReadObject(document, "border", where)) {
        sprite.border.left = ReadNumber(*border, "left", 0, where, "border");
        sprite.border.bottom = ReadNumber(*border, "bottom", 0, where, "border");
        sprite.border.right = ReadNumber(*border, "right", 0, where, "border");
        sprite.border.top = ReadNumber(*border, "top", 0, where, "border");
        const SpriteBorder& b = sprite.border;
        if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0) {
            Fail(where, "border", "borders cannot be negative");
        }
    }
    // Each missing coordinate falls back to the centre, so {"x": 0} gives (0, 0.5). Values outside
    // 0 to 1 are accepted.
    if (const nlohmann::json* pivot = ReadObject(document, "pivot", where)) {
        sprite.pivot.x = ReadNumber(*pivot, "x", 0.5f, where, "pivot");
        sprite.pivot.y = ReadNumber(*pivot, "y", 0.5f, where, "pivot");
    }
}

void ReadMaterialSettings(MaterialAsset& material, const std::vector<uint8_t>& json, std::string_view where) {
    const nlohmann::json document = ParseDocument(json, where);
    // Without a "shader" key the material keeps the shader it was created with.
    if (auto shader = document.find("shader"); shader != document.end()) {
        if (!shader->is_string()) {
            Fail(where, "shader", "expected a string");
        }
        material.material.shader = shader->get<std::string>();
    }
    if (const nlohmann::json* floats = ReadObject(document, "floats", where)) {
        // Property names are free and passed on as they are; whole numbers count as numbers too. A
        // bad value throws midway, and the caller's half-filled asset is then dropped with the
        // exception.
        for (const auto& [property, value] : floats->items()) {
            if (!value.is_number()) {
                Fail(where, "floats." + property, "expected a number");
            }
            material.material.SetFloat(property, value.get<float>());
        }
    }
}

}  // namespace Quenbrook::Platform

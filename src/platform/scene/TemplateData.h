// A parsed scene or template (prefab) file: the JSON object tree, ready to be instantiated many times.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Quenbrook::Platform {

// File format (UTF-8 JSON), the same for scenes and templates:
// { "objects": [ OBJECT, ... ] }
// OBJECT = { "name": "Button", "active": true,
//            "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "sizeDelta": [w, h],
//            "anchoredPosition": [x, y], "localScale": [x, y, z] (or [x, y]), "localEulerZ": degrees,
//            "components": [ { "type": "Image", "enabled": true, FIELDS... }, ... ],
//            "children": [ OBJECT, ... ] }
// Only "name" is required. Unknown keys are errors (they are usually typos). References to other objects
// are paths from the top of the same file: "Canvas/Panel/OkButton".
class TemplateData {
  public:
    TemplateData();
    // Parses the bytes; a syntax error throws SceneFileError naming `sourceName` and the line.
    static TemplateData Parse(std::span<const uint8_t> bytes, std::string sourceName);
    static TemplateData Parse(std::string_view text, std::string sourceName);

    // The name used in error messages ("scenes/Title.json", "ui/title/Dialog").
    const std::string& SourceName() const { return sourceName_; }
    const nlohmann::ordered_json& Root() const { return *root_; }
    bool IsEmpty() const { return !root_; }

  private:
    std::shared_ptr<const nlohmann::ordered_json> root_;
    std::string sourceName_;
};

}  // namespace Quenbrook::Platform

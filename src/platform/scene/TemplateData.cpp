// Parsing scene and template files; syntax errors name the file and the line.
#include "platform/scene/TemplateData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneFileError.h"

namespace Quenbrook::Platform {

TemplateData::TemplateData() = default;

TemplateData TemplateData::Parse(std::span<const uint8_t> bytes, std::string sourceName) {
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                 std::move(sourceName));
}

TemplateData TemplateData::Parse(std::string_view text, std::string sourceName) {
    TemplateData data;
    data.sourceName_ = std::move(sourceName);
    try {
        data.root_ = std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        const size_t end = std::min(text.size(), e.byte > 0 ? size_t(e.byte - 1) : size_t(0));
        const auto line = 1 + std::count(text.begin(), text.begin() + std::ptrdiff_t(end), '\n');
        throw SceneFileError(data.sourceName_ + ": line " + std::to_string(line) + ": " + e.what());
    }
    return data;
}

}  // namespace Quenbrook::Platform

// Parsing scene and template files; syntax errors name the file and the line.
#include "platform/scene/TemplateData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneFileError.h"

namespace Quenbrook::Platform {
namespace {

// A reader that builds nothing and only notes where the parser gave up: the library reports a number too
// large for a double ("1e999") without a position, so the text is read once more to find it.
struct ErrorLocator : nlohmann::json::json_sax_t {
    size_t byte = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        byte = position;
        return false;
    }
};

// The line (from 1) of the byte the parser stopped at (counted from 1, as the library counts).
long LineOf(std::string_view text, size_t byte) {
    const size_t end = std::min(text.size(), byte > 0 ? byte - 1 : size_t(0));
    return 1 + std::count(text.begin(), text.begin() + std::ptrdiff_t(end), '\n');
}

}  // namespace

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
        throw SceneFileError(data.sourceName_ + ": line " + std::to_string(LineOf(text, e.byte)) + ": " +
                             e.what());
    } catch (const nlohmann::json::out_of_range& e) {
        ErrorLocator locator;
        nlohmann::json::sax_parse(text, &locator);
        throw SceneFileError(data.sourceName_ + ": line " + std::to_string(LineOf(text, locator.byte)) +
                             ": " + e.what());
    }
    return data;
}

}  // namespace Quenbrook::Platform

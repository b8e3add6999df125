// Typed reads of component fields from scene and template files, with precise error messages.
#include "platform/scene/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/scene/ReferenceTable.h"

namespace Quenbrook::Platform {

namespace {

using Json = nlohmann::ordered_json;

// Alpha starts at 1, so the short form is opaque. "#FF8000" is read in pairs: FF gives 1, 80 gives
// 128 / 255 = 0.502 and 00 gives 0. `out` is written only after every pair has been read.
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const std::string pair = text.substr(i + 1, 2);
        char* end = nullptr;
        const long value = std::strtol(pair.c_str(), &end, 16);
        // strtol stops at the first character that is no hex digit, so "1G" ends one character
        // early and is refused.
        if (end != pair.c_str() + 2) {
            return false;
        }
        channels[i / 2] = float(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Both limits are inclusive, and an empty array passes when minCount is 0.
bool AllNumbers(const Json& value, size_t minCount, size_t maxCount) {
    return value.is_array() && value.size() >= minCount && value.size() <= maxCount &&
           std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
}

}  // namespace

// The file and object path serve to say where an error or a reference comes from.
FieldReader::FieldReader(const Json& fields, std::string file, std::string objectPath,
                         ReferenceTable& references)
    : fields_(fields), file_(std::move(file)), objectPath_(std::move(objectPath)), references_(references) {
}

// Anything but a JSON object counts as having no fields, so each read then reports its field as
// absent.
bool FieldReader::Has(std::string_view field) const {
    return fields_.is_object() && fields_.contains(field);
}

// The reads all go through here, because noting the name is what lets CheckAllRead tell known
// fields from misspelt ones. Null means the field is absent.
const Json* FieldReader::Take(std::string_view field) {
    if (!Has(field)) {
        return nullptr;
    }
    read_.emplace_back(field);
    return &fields_.find(field).value();
}

// Does not return, so the readers can use a value right after their check without an else branch.
void FieldReader::Fail(std::string_view field, std::string_view problem) const {
    throw SceneFileError::At(file_, objectPath_, std::string(field), std::string(problem));
}

// For values that no typed Read covers; the field still counts as read, but the caller has to
// check its type.
const Json* FieldReader::Raw(std::string_view field) {
    return Take(field);
}

// The pattern of the typed reads: an absent field returns false and leaves `out` as it was, so
// defaults survive, while a wrong type throws. Numbers are not taken as booleans.
bool FieldReader::Read(std::string_view field, bool& out) {
    const Json* value = Take(field);
    if (!value) {
        return false;
    }
    if (!value->is_boolean()) {
        Fail(field, "expected true or false");
    }
    out = value->get<bool>();
    return true;
}

// Only whole JSON numbers within the int range pass: 3.0 is a floating-point value in JSON and is
// refused, as is 3000000000, which is above 2147483647.
bool FieldReader::Read(std::string_view field, int& out) {
    const Json* value = Take(field);
    if (!value) {
        return false;
    }
    // An unsigned number above the int64 range would read back negative through get<int64_t>.
    if (!value->is_number_integer() || (value->is_number_unsigned() && value->get<uint64_t>() > INT32_MAX) ||
        value->get<int64_t>() < INT32_MIN || value->get<int64_t>() > INT32_MAX) {
        Fail(field, "expected an integer");
    }
    out = value->get<int>();
    return true;
}

bool FieldReader::Read(std::string_view field, double& out) {
    const Json* value = Take(field);
    if (!value) {
        return false;
    }
    // Integers are accepted too, so 2 reads as 2.0.
    if (!value->is_number()) {
        Fail(field, "expected a number");
    }
    out = value->get<double>();
    return true;
}

bool FieldReader::Read(std::string_view field, float& out) {
    // Starts from the caller's value so that an absent field writes the same number back. That
    // value has to be finite, as the range check below also runs when nothing was found.
    double value = out;
    const bool found = Read(field, value);
    // Beyond the float range the value would become infinite and poison every layout it reaches.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        Fail(field, "number out of range");
    }
    out = float(value);
    return found;
}

bool FieldReader::Read(std::string_view field, std::string& out) {
    const Json* value = Take(field);
    if (!value) {
        return false;
    }
    if (!value->is_string()) {
        Fail(field, "expected a string");
    }
    out = value->get<std::string>();
    return true;
}

bool FieldReader::Read(std::string_view field, Vector2& out) {
    const Json* value = Take(field);
    if (!value) {
        return false;
    }
    if (!AllNumbers(*value, 2, 2)) {
        Fail(field, "expected an array of 2 numbers");
    }
    // Written only once both elements are known to be numbers, so a failure leaves `out`
    // unchanged.
    out = {(*value)[0].get<float>(), (*value)[1].get<float>()};
    return true;
}

bool FieldReader::Read(std::string_view field, Vector3& out) {
    const Json* value = Take(field);
    if (!value) {
        return false;
    }
    if (!AllNumbers(*value, 2, 3)) {
        Fail(field, "expected an array of 3 numbers");
    }
    // The third number may be left out: [3, 4] reads as (3, 4, 0).
    out = {(*value)[0].get<float>(), (*value)[1].get<float>(),
           value->size() > 2 ? (*value)[2].get<float>() : 0};
    return true;
}

bool FieldReader::Read(std::string_view field, Color& out) {
    const Json* value = Take(field);
    if (!value) {
        return false;
    }
    // Text is scaled from 0..255 to 0..1, while array numbers are taken as they stand. "#FF0000"
    // and [1, 0, 0] therefore mean the same colour.
    if (value->is_string()) {
        if (!ParseHexColor(value->get<std::string>(), out)) {
            Fail(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        return true;
    }
    if (!AllNumbers(*value, 3, 4)) {
        Fail(field, "expected a colour [r, g, b] or [r, g, b, a]");
    }
    // Without a fourth number the colour is opaque.
    out = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
           value->size() > 3 ? (*value)[3].get<float>() : 1};
    return true;
}

bool FieldReader::Read(std::string_view field, std::vector<std::string>& out) {
    const Json* value = Take(field);
    if (!value) {
        return false;
    }
    if (!value->is_array() ||
        !std::all_of(value->begin(), value->end(), [](auto& v) { return v.is_string(); })) {
        Fail(field, "expected an array of strings");
    }
    // Replaces the old contents; an empty array empties the list.
    out = value->get<std::vector<std::string>>();
    return true;
}

bool FieldReader::Read(std::string_view field, std::vector<float>& out) {
    const Json* value = Take(field);
    if (!value) {
        return false;
    }
    // Any length will do, including none.
    if (!AllNumbers(*value, 0, SIZE_MAX)) {
        Fail(field, "expected an array of numbers");
    }
    out = value->get<std::vector<float>>();
    return true;
}

// One fractional element, such as the 1.5 in [1, 1.5], makes the whole list fail.
bool FieldReader::Read(std::string_view field, std::vector<int>& out) {
    const Json* value = Take(field);
    if (!value) {
        return false;
    }
    if (!value->is_array() ||
        !std::all_of(value->begin(), value->end(), [](auto& v) { return v.is_number_integer(); })) {
        Fail(field, "expected an array of integers");
    }
    out = value->get<std::vector<int>>();
    return true;
}

// No object is looked up here: each path goes to the reference table together with `bind`, which
// takes the object. An explicit null is treated like an absent field but still counts as read.
void FieldReader::ReadPaths(std::string_view field, bool list, std::function<bool(GameObject*)> bind) {
    const Json* value = Take(field);
    if (!value || value->is_null()) {
        return;
    }
    std::vector<std::string> paths;
    // The shape must match `list`: a lone string is not accepted for a list, nor an array for a
    // single path.
    if (!list && value->is_string()) {
        paths.push_back(value->get<std::string>());
    } else if (list && value->is_array() &&
               std::all_of(value->begin(), value->end(), [](auto& v) { return v.is_string(); })) {
        paths = value->get<std::vector<std::string>>();
    } else {
        Fail(field, list ? "expected an array of object paths" : "expected an object path");
    }
    // List entries are named by position, such as "targets[2]", so an error can point at the one
    // that is wrong. `bind` is passed on unmoved because each path needs it.
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string name =
            list ? std::string(field) + "[" + std::to_string(i) + "]" : std::string(field);
        references_.Add(file_, objectPath_, name, paths[i], bind);
    }
}

// Call this after the last read: a field that was not asked for by then counts as unknown, even if
// a reader merely skipped it under some condition. `alsoAllowed` names the keys that are handled
// elsewhere.
void FieldReader::CheckAllRead(std::initializer_list<std::string_view> alsoAllowed) const {
    if (!fields_.is_object()) {
        return;
    }
    for (const auto& [key, value] : fields_.items()) {
        const bool known = std::find(read_.begin(), read_.end(), key) != read_.end() ||
                           std::find(alsoAllowed.begin(), alsoAllowed.end(), key) != alsoAllowed.end();
        if (!known) {
            Fail(key, "unknown field");
        }
    }
}

}  // namespace Quenbrook::Platform

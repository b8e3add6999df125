// Preference store: lazy load from JSON, typed get/set, atomic save.
#include "platform/system/Preferences.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace Quenbrook::Platform {

// Keeps one in-memory JSON object that the getters and setters work on. Values() fills it from the
// file on first use; getters look keys up through Get, and setters go through Put, which marks the
// store as changed. Nothing reaches the preference file until Save, which writes only when that
// mark is set, so unsaved changes are lost on Reload.
const char* Preferences::FILE_NAME = "prefs.json";

namespace {

using Json = nlohmann::ordered_json;

struct Store {
    // Unset means not loaded yet, which differs from an empty object: that one counts as loaded.
    std::optional<Json> values;
    bool changed = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::filesystem::path FilePath() {
    return Paths::PersistentDataPath() / Preferences::FILE_NAME;
}

// A damaged file is kept beside the new one as "prefs.json.bad" so nothing is lost silently.
void SetAsideDamaged(const std::filesystem::path& file, const std::string& why) {
    Log::Error("Preferences: " + file.string() + ": " + why + "; starting with empty preferences");
    std::error_code ignored;
    // Copied, not moved, so the original stays in place until a Save writes over it; an older .bad
    // copy is replaced.
    std::filesystem::copy_file(file, file.string() + ".bad",
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

Json& Values() {
    Store& store = TheStore();
    if (store.values) {
        return *store.values;
    }
    // Set before reading, so that a missing or damaged file leaves a usable empty store and is not
    // read again on each call.
    store.values = Json::object();
    const std::filesystem::path file = FilePath();
    if (!std::filesystem::exists(file)) {
        return *store.values;
    }
    try {
        Json loaded = Json::parse(ReadAllText(file));
        if (loaded.is_object()) {
            store.values = std::move(loaded);
        } else {
            SetAsideDamaged(file, "not a JSON object");
        }
    } catch (const std::exception& e) {
        SetAsideDamaged(file, e.what());
    }
    return *store.values;
}

void Put(std::string_view key, Json value) {
    Values()[std::string(key)] = std::move(value);
    TheStore().changed = true;
}

// The pointer leads into the store and may not outlive the next change or Reload, so the getters
// copy the value out at once.
const Json* Get(std::string_view key) {
    Json& values = Values();
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found.value();
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const Json* value = Get(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const Json* value = Get(key);
    // A stored 3.0 is not an integer and gives the default, while GetFloat accepts a stored
    // integer.
    return value && value->is_number_integer() ? value->get<int>() : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
    Put(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const Json* value = Get(key);
    return value && value->is_number() ? value->get<float>() : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    // Stored as the shortest text that reads back as the same float, so 0.1f is written as 0.1.
    char text[32];
    // Nine significant digits are enough for any finite float; 16777216 needs eight, as six give
    // 16777200.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    Put(key, std::strtod(text, nullptr));
}

bool Preferences::HasKey(std::string_view key) {
    return Get(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    // Deleting a missing key does not mark the store, so it causes no write.
    if (Values().erase(std::string(key)) > 0) {
        TheStore().changed = true;
    }
}

void Preferences::DeleteAll() {
    Values() = Json::object();
    TheStore().changed = true;
}

void Preferences::Save() {
    Store& store = TheStore();
    if (!store.changed || !store.values) {
        return;
    }
    WriteAllTextAtomic(FilePath(), store.values->dump(2));
    // Comes after the write: if that throws, the store still counts as changed and a later Save
    // tries again.
    store.changed = false;
}

void Preferences::Reload() {
    TheStore().values.reset();
    TheStore().changed = false;
}

}  // namespace Quenbrook::Platform

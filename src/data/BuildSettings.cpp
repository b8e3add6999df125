// Reading the secret build settings: shipped defaults, the settings file, then the environment.
#include "data/BuildSettings.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

namespace Quenbrook {
namespace {

// Merges the settings from three layers, each overwriting the one before: the member defaults, the
// JSON file, then four environment variables. Load builds a fresh object on each call. Get calls
// it with DefaultFile() when the static behind Cached() is empty and keeps the result there until
// Reload empties it. The reference Get returns points into that static, so it must not be held
// across a Reload.
std::optional<BuildSettings>& Cached() {
    static std::optional<BuildSettings> settings;
    return settings;
}

// The match is exact and case-sensitive. Null means the key has no member of its own, and
// ApplyFile then files it under `other`.
std::string* FieldFor(BuildSettings& settings, const std::string& key) {
    if (key == "archivePassword")
        return &settings.archivePassword;
    if (key == "archiveSalt")
        return &settings.archiveSalt;
    if (key == "savePassword")
        return &settings.savePassword;
    if (key == "saveSalt")
        return &settings.saveSalt;
    if (key == "twitterConsumerKey")
        return &settings.twitterConsumerKey;
    if (key == "twitterConsumerSecret")
        return &settings.twitterConsumerSecret;
    if (key == "facebookAppId")
        return &settings.facebookAppId;
    if (key == "identityPoolId")
        return &settings.identityPoolId;
    return nullptr;
}

// Errors name the file and the key, never a value: the values are secrets.
void ApplyFile(BuildSettings& settings, const std::filesystem::path& file) {
    const std::string text = Platform::ReadAllText(file);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // Only the byte position is passed on, because the library's own message can quote the
        // text it last read.
        throw ScriptDataException("settings file " + file.string() + " is not valid JSON (at byte " +
                                  std::to_string(error.byte) + ")");
    } catch (const nlohmann::json::out_of_range&) {
        // A number too large for a double ("1e999"); the library's message would show the value.
        throw ScriptDataException("settings file " + file.string() +
                                  " is not valid JSON (a number is out of range)");
    }
    if (!json.is_object()) {
        throw ScriptDataException("settings file " + file.string() + " must hold a JSON object");
    }
    // Entries are applied as they are met, so a bad one throws after earlier ones were written;
    // the half-filled object is Load's local and is dropped.
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            throw ScriptDataException("settings file " + file.string() + ": \"" + key +
                                      "\" must be a string");
        }
        // An empty string in the file does replace the default.
        if (std::string* field = FieldFor(settings, key)) {
            *field = value.get<std::string>();
        } else {
            settings.other[key] = value.get<std::string>();
        }
    }
}

void ApplyEnvironment(BuildSettings& settings) {
    const struct {
        const char* name;
        std::string BuildSettings::*field;
    } overrides[] = {
        {"QB_ARCHIVE_PASSWORD", &BuildSettings::archivePassword},
        {"QB_ARCHIVE_SALT", &BuildSettings::archiveSalt},
        {"QB_SAVE_PASSWORD", &BuildSettings::savePassword},
        {"QB_SAVE_SALT", &BuildSettings::saveSalt},
    };
    for (const auto& entry : overrides) {
        // A variable that is set but empty counts as unset, so it cannot blank out a value from
        // the file.
        if (const char* value = std::getenv(entry.name); value != nullptr && *value != '\0') {
            settings.*entry.field = value;
        }
    }
}

}  // namespace

const BuildSettings& BuildSettings::Get() {
    // If Load throws, nothing is stored and the next call tries again.
    if (!Cached()) {
        Cached() = Load(DefaultFile());
    }
    return *Cached();
}

void BuildSettings::Reload() {
    Cached().reset();
}

BuildSettings BuildSettings::Load(const std::filesystem::path& file) {
    BuildSettings settings;
    // An empty path or a missing file is no error: the defaults and the environment then decide
    // alone.
    if (!file.empty() && std::filesystem::exists(file)) {
        ApplyFile(settings, file);
    }
    ApplyEnvironment(settings);
    return settings;
}

std::filesystem::path BuildSettings::DefaultFile() {
    return Platform::Paths::PackagedDataPath() / "settings.json";
}

}  // namespace Quenbrook

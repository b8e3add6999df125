// Reads the device language from the process locale settings (LC_ALL, LC_MESSAGES, LANG).
#include "app/localization/DeviceLanguage.h"

#include <cstdlib>
#include <string_view>

namespace Quenbrook {
namespace {

// Maps the process locale to a language code by its first two letters: "fr_CA.UTF-8" gives French,
// "C" gives English.
LanguageCode FromLocaleName(std::string_view name) {
    const std::string_view prefix = name.substr(0, 2);
    if (prefix == "ja") return LanguageCode::Japanese;
    if (prefix == "es") return LanguageCode::Spanish;
    if (prefix == "fr") return LanguageCode::French;
    if (prefix == "de") return LanguageCode::German;
    return LanguageCode::English;
}

}  // namespace

LanguageCode DeviceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first non-empty one decides alone: LC_ALL=C with
        // LANG=ja_JP gives English.
        if (value != nullptr && *value != '\0') return FromLocaleName(value);
    }
    return LanguageCode::English;
}

}  // namespace Quenbrook

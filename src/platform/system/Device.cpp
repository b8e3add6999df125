// Device information from the environment and the operating system, with overrides for tests and tools.
#include "platform/system/Device.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Quenbrook::Platform {

namespace {

// Reports language, network and clock, each from its override first and from the system only when
// none is set. The overrides are shared by the whole process and stay until replaced or reset, so
// a value set by one caller is seen by later ones.
std::optional<LanguageCode> languageOverride;
std::optional<NetworkReachability> reachabilityOverride;
std::optional<DateTime> nowOverride;

// A variable that is set but empty counts as unset, so an empty LC_ALL still lets LANG decide.
const char* FirstSetVariable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return value;
        }
    }
    return nullptr;
}

bool AnyInterfaceUp() {
    std::error_code error;
    // With the error_code form, a directory that cannot be opened gives an empty loop and the
    // answer false, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
        if (entry.path().filename() == "lo") {
            continue;
        }
        std::ifstream state(entry.path() / "operstate");
        std::string text;
        state >> text;
        if (text == "up") {
            return true;
        }
    }
    return false;
}

}  // namespace

LanguageCode Device::LanguageFromLocale(std::string_view locale) {
    // Without a separator find_first_of gives npos and the whole name is kept: "ja" stays "ja",
    // while "es-MX" becomes "es".
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    if (language.empty() || language == "C" || language == "POSIX" || language == "en") {
        return LanguageCode::English;
    }
    if (language == "ja") {
        return LanguageCode::Japanese;
    }
    if (language == "es") {
        return LanguageCode::Spanish;
    }
    return LanguageCode::Unknown;
}

LanguageCode Device::SystemLanguage() {
    if (languageOverride) {
        return *languageOverride;
    }
    const char* locale = FirstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"});
    return LanguageFromLocale(locale ? locale : "");
}

void Device::SetLanguageOverride(std::optional<LanguageCode> language) {
    languageOverride = language;
}

NetworkReachability Device::InternetReachability() {
    if (reachabilityOverride) {
        return *reachabilityOverride;
    }
    if (const char* forced = std::getenv("QB_REACHABILITY")) {
        const std::string_view text = forced;
        if (text == "none") {
            return NetworkReachability::NotReachable;
        }
        if (text == "carrier") {
            return NetworkReachability::ViaCarrier;
        }
        if (text == "lan") {
            return NetworkReachability::ViaLocalArea;
        }
    }
    // Also reached when QB_REACHABILITY holds some other word. This check cannot recognise a
    // carrier link, so ViaCarrier comes only from the variable or the override.
    return AnyInterfaceUp() ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}

void Device::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    reachabilityOverride = reachability;
}

DateTime Device::Now() {
    // An overridden clock stands still: it gives the same moment until the override changes.
    return nowOverride ? *nowOverride : DateTime::LocalNow();
}

void Device::SetNowOverride(std::optional<DateTime> now) {
    nowOverride = now;
}

// QB_REACHABILITY still applies afterwards.
void Device::ClearOverrides() {
    languageOverride.reset();
    reachabilityOverride.reset();
    nowOverride.reset();
}

}  // namespace Quenbrook::Platform

// What the device tells the game: system language, network reachability, the local clock; each overridable.
#pragma once

#include <optional>
#include <string_view>

#include "platform/system/DateTime.h"
#include "platform/system/LanguageCode.h"

namespace Quenbrook::Platform {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

class Device {
  public:
    // From LC_ALL, then LC_MESSAGES, then LANG ("ja_JP.UTF-8" -> Japanese); "C", "POSIX" or unset -> English;
    // any other language -> Unknown.
    static LanguageCode SystemLanguage();
    static void SetLanguageOverride(std::optional<LanguageCode> language);
    // The language of a locale name such as "es_ES.UTF-8".
    static LanguageCode LanguageFromLocale(std::string_view locale);

    // ViaLocalArea when a network interface other than loopback is up, else NotReachable.
    // Env QB_REACHABILITY ("none", "carrier", "lan") and SetReachabilityOverride take precedence.
    static NetworkReachability InternetReachability();
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

    // The local date and time now, or the override.
    static DateTime Now();
    static void SetNowOverride(std::optional<DateTime> now);

    // Clears every override (tests).
    static void ClearOverrides();
};

}  // namespace Quenbrook::Platform

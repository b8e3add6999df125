// The game's view of the device: system language, network reachability and local time, each with a debug
// override.
#pragma once

#include <optional>

#include "platform/system/DateTime.h"
#include "platform/system/Device.h"
#include "platform/system/LanguageCode.h"

namespace Quenbrook {

class Application {
  public:
    // When an override holds a value it is returned instead of the device's (tests, debug builds).
    static inline std::optional<Platform::LanguageCode> debugLanguage;
    static inline std::optional<Platform::NetworkReachability> debugNetwork;
    static inline std::optional<Platform::DateTime> debugDateTime;

    static Platform::LanguageCode systemLanguage() {
        return debugLanguage ? *debugLanguage : Platform::Device::SystemLanguage();
    }
    // NotReachable (0), or reachable by carrier or local network (non-zero).
    static Platform::NetworkReachability internetReachability() {
        return debugNetwork ? *debugNetwork : Platform::Device::InternetReachability();
    }
    // The local date and time now.
    static Platform::DateTime DateTime() { return debugDateTime ? *debugDateTime : Platform::Device::Now(); }
};

}  // namespace Quenbrook

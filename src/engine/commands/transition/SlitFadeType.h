// Whether a slit wipe uncovers the screen (its bands open) or covers it (its bands close).
#pragma once

#include <cstdint>

namespace Quenbrook::Trasition {

enum class SlitFadeType : int32_t { Transparent = 0, Opaque = 1 };

// A script's number as a fade type: 1 is opaque, anything else transparent.
constexpr SlitFadeType ToSlitFadeType(int value) {
    return value == 1 ? SlitFadeType::Opaque : SlitFadeType::Transparent;
}

}  // namespace Quenbrook::Trasition

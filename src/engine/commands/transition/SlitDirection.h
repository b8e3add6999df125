// Which way the edge in each band of a slit wipe travels.
#pragma once

#include <cstdint>

namespace Quenbrook::Trasition {

enum class SlitDirection : int32_t { Right = 0, Left = 1 };

// A script's number as a direction: 1 is leftwards, anything else rightwards.
constexpr SlitDirection ToSlitDirection(int value) {
    return value == 1 ? SlitDirection::Left : SlitDirection::Right;
}

}  // namespace Quenbrook::Trasition

// The interpreter's play modes and the timing values that shape them.
#pragma once

#include <cstdint>
#include <string_view>

namespace Quenbrook::NovelEngine {

enum class PlayMode : int32_t { NORMAL = 1, FORWARD = 2, REWIND = 3, SKIP = 4, AUTO = 5 };

// "NORMAL", "FORWARD", "REWIND", "SKIP" or "AUTO" (transcripts and logs).
constexpr std::string_view PlayModeName(PlayMode mode) {
    switch (mode) {
        case PlayMode::NORMAL:
            return "NORMAL";
        case PlayMode::FORWARD:
            return "FORWARD";
        case PlayMode::REWIND:
            return "REWIND";
        case PlayMode::SKIP:
            return "SKIP";
        case PlayMode::AUTO:
            return "AUTO";
    }
    return "?";
}

// Pauses and speed-ups of the automatic modes.
struct NovelEngineSetting {
    // Seconds after a text line in forward and rewind play before the next line.
    static inline float autoPlaySpeed = 0.1f;
    // Seconds after a text line in auto play before the next line.
    static inline float autoOnPlaySpeed = 3.0f;
    // Speed-up factor of command animations in forward and rewind play.
    static inline float autoAnimationRate = 5.0f;
};

}  // namespace Quenbrook::NovelEngine

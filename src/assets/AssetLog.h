// Log lines of the asset layer: a tag in brackets, then the message; timings only when switched on.
#pragma once

#include <chrono>
#include <string_view>

namespace Quenbrook::AssetLog {

using TimePoint = std::chrono::steady_clock::time_point;

inline TimePoint Now() {
    return std::chrono::steady_clock::now();
}

// "[tag] : message".
void Info(std::string_view tag, std::string_view message);
void Warning(std::string_view tag, std::string_view message);
// The timing diagnostics of opening and copying archives, off unless switched on (DebugUtil's switch is
// this one).
inline bool enableElapsedTime = false;
// When enableElapsedTime is set: "[tag] : message : elapsed time = 12.345ms", or "[tag] : elapsed time =
// 12.345ms" for an empty message, with the milliseconds since `start`.
void ElapsedTime(std::string_view tag, std::string_view message, TimePoint start);

}  // namespace Quenbrook::AssetLog

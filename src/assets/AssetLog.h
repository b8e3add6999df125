// Log lines of the asset layer: a tag in brackets, then the message and, where timed, the elapsed time.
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
// "[tag] : message,elapsed time=12ms" with the whole milliseconds since `start`.
void Elapsed(std::string_view tag, std::string_view message, TimePoint start);

}  // namespace Quenbrook::AssetLog

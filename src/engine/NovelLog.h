// The engine's tagged debug log lines: "[tag] : message", the error channel and elapsed times.
#pragma once

#include <chrono>
#include <string_view>

namespace Quenbrook::NovelEngine::NovelLog {

// "[" + tag + "] : " + message, or the message alone when the tag is empty.
void Log(std::string_view message, std::string_view tag);
// The error channel, under `tag` ("error" for the plain error lines).
void LogError(std::string_view message, std::string_view tag = "error");
// Writes "<message> : elapsed time = <ms>ms" under the tag when elapsed times are enabled (off unless set).
void ElapsedTime(std::chrono::steady_clock::time_point start, std::string_view tag, std::string_view message);

inline bool enableElapsedTime = false;

}  // namespace Quenbrook::NovelEngine::NovelLog

// The game's log functions: tagged messages, the engine's log handler, the log file and elapsed times.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "assets/AssetLog.h"
#include "platform/core/Log.h"

class DebugUtil {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Output = std::function<void(Quenbrook::Platform::LogType type, std::string_view message)>;

    // Nothing in the game sets it; it also switches the archive timings of the asset layer.
    static inline bool& enableElapsedTime = Quenbrook::AssetLog::enableElapsedTime;
    static inline bool outputConsole = false;  // read by nothing
    // Where HandleLog writes the messages it receives; null: standard error (tests capture here).
    static inline Output output;

    // "<persistent data>/output.log".
    static std::filesystem::path LogFile();

    // Writes "[" + tag + "] : " + message through the engine's log, or the message alone for an empty tag.
    static void Log(std::string_view message, std::string_view tag);
    static void LogInfo(std::string_view message) { Log(message, "info"); }
    static void LogWarning(std::string_view message) { Log(message, "warning"); }
    static void LogError(std::string_view message) { Log(message, "error"); }

    // The handler that start-up routes every engine log message to: writes the message and then the
    // stack trace (when there is one) to `output`.
    static void HandleLog(std::string_view message, std::string_view stackTrace,
                          Quenbrook::Platform::LogType type);
    static void DeleteLogFile();
    // "Support Texture Format\n" followed by "  NAME : True|False\n" per texture format.
    static void DumpSupportedTexture();
    // When enableElapsedTime is set: "<message> : elapsed time = <ms>ms" under `tag`.
    static void ElapsedTime(TimePoint start, std::string_view tag, std::string_view message);

    // Milliseconds since `start` as a decimal number ("12.345").
    static std::string ElapsedMilliseconds(TimePoint start);
};

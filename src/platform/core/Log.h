// The engine's log: every message goes through one routable handler (stderr until the game routes it).
#pragma once

#include <functional>
#include <string_view>

namespace Quenbrook::Platform {

enum class LogType { Log, Warning, Error, Exception };

class Log {
  public:
    using Handler = std::function<void(LogType type, std::string_view message)>;

    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Write(LogType type, std::string_view message);

    // Routes every later message to `handler`; the previous handler is dropped.
    static void SetHandler(Handler handler);
    // Goes back to writing to standard error.
    static void ResetHandler();

    static std::string_view TypeName(LogType type);
};

}  // namespace Quenbrook::Platform

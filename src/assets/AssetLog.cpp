// Formatting the asset layer's tagged log lines.
#include "assets/AssetLog.h"

#include <cstdio>
#include <string>

#include "platform/core/Log.h"

namespace Quenbrook::AssetLog {
namespace {

// Prefixes each message with its bracketed tag and passes it to the platform log; a timing line
// goes out through Info, so it carries the same prefix.
std::string Tagged(std::string_view tag, std::string_view message) {
    return "[" + std::string(tag) + "] : " + std::string(message);
}

}  // namespace

void Info(std::string_view tag, std::string_view message) {
    Platform::Log::Info(Tagged(tag, message));
}

void Warning(std::string_view tag, std::string_view message) {
    Platform::Log::Warning(Tagged(tag, message));
}

void ElapsedTime(std::string_view tag, std::string_view message, TimePoint start) {
    if (!enableElapsedTime) {
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(Now() - start).count();
    // "%.3f" needs a point, three decimals and the ending null, which leaves 27 characters for
    // whole milliseconds; snprintf would cut a longer number.
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms);
    std::string line(message);
    if (!line.empty()) {
        line += " : ";
    }
    Info(tag, line + "elapsed time = " + text + "ms");
}

}  // namespace Quenbrook::AssetLog

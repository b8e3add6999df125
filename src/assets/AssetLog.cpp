// Formatting the asset layer's tagged log lines.
#include "assets/AssetLog.h"

#include <string>

#include "platform/core/Log.h"

namespace Quenbrook::AssetLog {
namespace {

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

void Elapsed(std::string_view tag, std::string_view message, TimePoint start) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Now() - start).count();
    std::string line(message);
    if (!line.empty()) {
        line += ",";
    }
    Info(tag, line + "elapsed time=" + std::to_string(ms) + "ms");
}

}  // namespace Quenbrook::AssetLog

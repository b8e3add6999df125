// Tagged debug log lines of the novel engine.
#include "engine/NovelLog.h"

#include <string>

#include "platform/core/Log.h"

namespace Quenbrook::NovelEngine::NovelLog {

namespace {

// Builds the tagged text that Log and LogError send to the platform's info and error channels;
// ElapsedTime goes through Log.
std::string Tagged(std::string_view message, std::string_view tag) {
    if (tag.empty()) {
        return std::string(message);
    }
    std::string text = "[";
    text += tag;
    text += "] : ";
    text += message;
    return text;
}

}  // namespace

void Log(std::string_view message, std::string_view tag) {
    Platform::Log::Info(Tagged(message, tag));
}

void LogError(std::string_view message, std::string_view tag) {
    Platform::Log::Error(Tagged(message, tag));
}

void ElapsedTime(std::chrono::steady_clock::time_point start, std::string_view tag,
                 std::string_view message) {
    // Tested first, so a disabled measurement neither reads the clock nor builds text.
    if (!enableElapsedTime) {
        return;
    }
    // The cast drops the fraction: 12.9 ms is logged as 12ms.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // An empty message also drops its separator, so the line starts at "elapsed time".
    std::string text = message.empty() ? std::string() : std::string(message) + " : ";
    text += "elapsed time = " + std::to_string(elapsed.count()) + "ms";
    Log(text, tag);
}

}  // namespace Quenbrook::NovelEngine::NovelLog

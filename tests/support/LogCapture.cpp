// Routes the engine log into a list for the lifetime of a LogCapture.
#include "support/LogCapture.h"

namespace Quenbrook::Testing {

LogCapture::LogCapture() {
    // The handler holds `this`, so messages go to this very object until the handler is reset;
    // copying is deleted in the header.
    Platform::Log::SetHandler([this](Platform::LogType type, std::string_view message) {
        entries_.push_back({type, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    // Must happen before `entries_` is destroyed, or the handler would append to a dead list.
    Platform::Log::ResetHandler();
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> lines;
    for (const Entry& entry : entries_) {
        lines.push_back(entry.message);
    }
    return lines;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

size_t LogCapture::Count(std::string_view text) const {
    size_t count = 0;
    for (const Entry& entry : entries_) {
        // Counts messages, not occurrences: "a a" adds 1 for "a".
        count += entry.message.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

}  // namespace Quenbrook::Testing

// Option parsing and the quiet log for qbtool's subcommands.
#include "ToolOptions.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "platform/core/Log.h"

namespace QbTool {

// Edits a subcommand's argument list in place, finds the demo content and chooses where engine log
// messages go. A single flag selects between printing and dropping them, and QuietLog relies on
// that flag when it hands the log back.
std::optional<std::string> TakeOption(std::vector<std::string>& args, const std::string& name) {
    std::optional<std::string> value;
    for (size_t i = 0; i < args.size();) {
        if (args[i] != name) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            throw std::invalid_argument(name + " needs a value");
        }
        value = args[i + 1];
        // The index stays put because the next argument slides into this place; "--x a --x b"
        // returns b with both pairs removed.
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    }
    return value;
}

namespace {
bool verboseLog = false;
}  // namespace

std::filesystem::path DefaultContentFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the path is relative to the working directory.
    return error ? std::filesystem::path("content") : self.parent_path().parent_path() / "content";
}

void SetVerbose(bool verbose) {
    verboseLog = verbose;
    InstallToolLog();
}

void InstallToolLog() {
    if (verboseLog) {
        Quenbrook::Platform::Log::SetHandler([](Quenbrook::Platform::LogType type, std::string_view message) {
            const std::string_view kind = Quenbrook::Platform::Log::TypeName(type);
            // A string_view need not end in a null, so lengths are passed explicitly.
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(kind.size()), kind.data(),
                         static_cast<int>(message.size()), message.data());
        });
    } else {
        Quenbrook::Platform::Log::SetHandler([](Quenbrook::Platform::LogType, std::string_view) {});
    }
}

QuietLog::QuietLog() {
    Quenbrook::Platform::Log::SetHandler(
        [this](Quenbrook::Platform::LogType, std::string_view message) { last = std::string(message); });
}

QuietLog::~QuietLog() {
    // The handler captured `this`, so it must be replaced before the object goes. The flag decides
    // the replacement, not whichever handler was set before.
    InstallToolLog();
}

}  // namespace QbTool

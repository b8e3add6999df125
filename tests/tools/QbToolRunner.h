// Runs the built qbtool binary with arguments and collects its exit status, output and errors.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "platform/core/Files.h"

namespace Quenbrook::Testing {

// Builds one quoted shell command from the arguments, runs it to its end and reads both streams
// back from files in `scratch`. That folder must exist beforehand, and each run overwrites the
// last one's files, so runs that overlap need separate folders.
struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::filesystem::path QbToolPath() {
    return std::filesystem::path(QB_BUILD_DIR) / "tools" / "qbtool";
}

inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // Inside single quotes the shell takes everything literally except the quote itself, so
        // that one closes, is escaped and reopens: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// `scratch` is a directory for the captured streams.
inline ToolResult RunQbTool(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
    std::string command = ShellQuote(QbToolPath().string());
    for (const std::string& arg : args) {
        command += " " + ShellQuote(arg);
    }
    const auto out = scratch / "stdout", err = scratch / "stderr";
    command += " >" + ShellQuote(out.string()) + " 2>" + ShellQuote(err.string());
    const int raw = std::system(command.c_str());
    ToolResult result;
    // Stays -1 when there is no exit status to read.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = Platform::ReadAllText(out);
    result.err = Platform::ReadAllText(err);
    return result;
}

}  // namespace Quenbrook::Testing

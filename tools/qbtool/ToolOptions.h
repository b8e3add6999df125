// Helpers shared by qbtool's subcommands: taking "--name value" options out of the arguments, the cipher
// settings and holding back the engine log.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace QbTool {

// Removes "--name value" from `args` and returns the value; throws std::invalid_argument when the value
// is missing. The last occurrence wins.
std::optional<std::string> TakeOption(std::vector<std::string>& args, const std::string& name);

// The build's demo content: <build>/content, beside <build>/tools/qbtool.
std::filesystem::path DefaultContentFolder();

// The password and salt a command encrypts or decrypts with.
struct Secrets {
    std::string password;
    std::string salt;
};

// The engine's log in the tools: dropped, or written to standard error with -v.
void SetVerbose(bool verbose);
void InstallToolLog();

// Holds the engine log's messages while it lives, keeping the last one (the cipher logs why it fails), so
// that a failure is reported in one line.
class QuietLog {
  public:
    QuietLog();
    ~QuietLog();
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

    std::string last;
};

}  // namespace QbTool

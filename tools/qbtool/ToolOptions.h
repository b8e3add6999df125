// Command-line helpers shared by qbtool's subcommands: taking "--name value" options out of the arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace QbTool {

// Removes "--name value" from `args` and returns the value; throws std::invalid_argument when the value
// is missing. The last occurrence wins.
std::optional<std::string> TakeOption(std::vector<std::string>& args, const std::string& name);

}  // namespace QbTool

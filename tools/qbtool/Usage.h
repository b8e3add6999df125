// The full usage text of each qbtool subcommand, printed by "qbtool CMD --help" and "qbtool help CMD".
#pragma once

#include <string_view>

namespace QbTool {

// Every option of the subcommand, or an empty view for an unknown name.
std::string_view UsageOf(std::string_view command);

}  // namespace QbTool

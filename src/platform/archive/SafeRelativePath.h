// Checks that a name from outside (an archive, asset or entry name) is a harmless relative path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Quenbrook::Platform {

// Empty when `name` is a relative path of forward-slash parts that stays inside whatever directory it
// is joined to; otherwise what is wrong with it: empty, absolute, contains "..", a backslash or a NUL,
// or has an empty or "." part.
std::string SafeRelativePathProblem(std::string_view name);

// `name` in double quotes with control characters written as \xNN, fit for an error message.
std::string QuoteName(std::string_view name);

// `directory` joined with `name`; throws std::invalid_argument "invalid {what} name. name=…: problem"
// when the name is not a safe relative path.
std::filesystem::path ResolveUnder(const std::filesystem::path& directory, std::string_view name,
                                   std::string_view what);

}  // namespace Quenbrook::Platform

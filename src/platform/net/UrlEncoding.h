// Percent-encoding of URL parts: what goes into a query, a form body or a path segment.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quenbrook::Platform {

// Letters, digits, "-", ".", "_", "~" and the characters of `alsoKeep` stay; every other byte becomes
// "%XX" (upper-case hex). PercentEncode("a b/c", "/") is "a%20b/c".
std::string PercentEncode(std::string_view text, std::string_view alsoKeep = "");

// "%XX" sequences back to bytes; nullopt when a "%" is not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace Quenbrook::Platform

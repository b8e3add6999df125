// Text is UTF-8 at rest but counted and indexed in UTF-16 units (a surrogate pair is two units).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Quenbrook::Platform {

constexpr bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Invalid UTF-8 bytes become U+FFFD, one unit each.
std::u16string ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

// Appends one code point as UTF-8 (one to four bytes); the caller passes a valid code point.
void AppendUtf8(std::string& out, char32_t cp);

size_t Utf16Length(std::string_view utf8);
// The UTF-16 units [start, start + count) of `utf8`, clamped to its length, as UTF-8.
std::string Utf16Substring(std::string_view utf8, size_t start, size_t count = std::u16string::npos);

}  // namespace Quenbrook::Platform

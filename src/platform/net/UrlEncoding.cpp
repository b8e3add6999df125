// Percent-encoding after RFC 3986: only the unreserved characters pass unchanged.
#include "platform/net/UrlEncoding.h"

#include "platform/core/Hex.h"

namespace Quenbrook::Platform {
namespace {

// Converts between raw bytes and their percent-encoded form, one byte at a time and without regard
// to character sets. The character tests are written out as ASCII ranges, so the locale does not
// affect them.
bool Unreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text, std::string_view alsoKeep) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        if (Unreserved(c) || alsoKeep.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            // The shifts need an unsigned value, because a plain char may be negative for bytes
            // above 0x7F. Byte 0xE9 gives the digits 14 and 9, so "%E9".
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0xF];
        }
    }
    return encoded;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // A missing digit counts as invalid, so text ending in "%" or "%4" is refused without
        // reading past the end.
        const int high = i + 1 < text.size() ? HexDigitValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigitValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // For "%2F" this is 2 * 16 + 15 = 47, the slash. A "+" is not turned into a space.
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

}  // namespace Quenbrook::Platform

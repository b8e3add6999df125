// Line, field and white-space helpers for the tab-separated tables and scripts.
#include "app/localization/TableText.h"

#include <algorithm>

#include "app/localization/TextEscape.h"
#include "platform/core/Errors.h"

namespace Quenbrook::Text {
namespace {

// Length of the Unicode white-space character at the start of `s`, or 0.
size_t WhiteAtStart(std::string_view s) {
    // Plain char may be signed, in which case bytes from 0x80 up would be negative and match none
    // of the constants below.
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.empty())
        return 0;
    const unsigned char c = b(0);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D))
        return 1;
    // The two-byte forms: U+0085 next line and U+00A0 no-break space.
    if (c == 0xC2 && s.size() >= 2 && (b(1) == 0x85 || b(1) == 0xA0))
        return 2;
    // The checks below read b(2), so shorter input has to leave here.
    if (s.size() < 3)
        return 0;
    if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80)
        return 3;  // U+1680
    // U+2000 to U+200A, the line and paragraph separators U+2028 and U+2029, and U+202F.
    if (c == 0xE2 && b(1) == 0x80 && (b(2) <= 0x8A || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF))
        return 3;
    if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F)
        return 3;  // U+205F
    if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80)
        return 3;  // U+3000 ideographic space
    return 0;
}

// Length of the Unicode white-space character ending `s`, or 0.
size_t WhiteAtEnd(std::string_view s) {
    // Steps back over continuation bytes to the character's first byte; three bytes are enough for
    // the longest white space known here. For "a" followed by E3 80 80, lengths 1 and 2 are
    // skipped and length 3 matches.
    for (size_t len = 1; len <= 3 && len <= s.size(); ++len) {
        const std::string_view tail = s.substr(s.size() - len);
        if ((static_cast<unsigned char>(tail[0]) & 0xC0) == 0x80)
            continue;  // not a character start
        // The lengths must agree: a space followed by a stray continuation byte gives 1 against 2
        // and is not trimmed.
        return WhiteAtStart(tail) == len ? len : 0;
    }
    return 0;
}

}  // namespace

// A mark left in place would become part of the first key, and lookups of that key would miss.
std::string_view WithoutBom(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

// Empty fields are kept, which column numbers rely on: "a", two tabs and "b" give three fields,
// and empty text gives one empty field.
Row Split(std::string_view text, char separator) {
    Row fields;
    fields.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1);
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The views point into `text`, which must outlive them. A final newline yields one more, empty
// line, and carriage returns stay.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view TrimWhiteSpace(std::string_view text) {
    while (const size_t n = WhiteAtStart(text))
        text.remove_prefix(n);
    while (const size_t n = WhiteAtEnd(text))
        text.remove_suffix(n);
    return text;
}

std::string Join(const Row& fields, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.append(separator);
        out.append(fields[i]);
    }
    return out;
}

std::string Located(std::string_view asset, size_t lineIndex, std::string_view problem) {
    // The index counts from 0 but is printed from 1: index 4 of "localize_text" starts the message
    // with "localize_text:5: ".
    std::string out(asset.empty() ? std::string_view("<text>") : asset);
    out += ':' + std::to_string(lineIndex + 1) + ": ";
    out.append(problem);
    return out;
}

Row DecodeAndSplit(std::string_view line, std::string_view asset, size_t lineIndex) {
    // Lines without escapes are split directly, which saves the decoded copy.
    if (HasNoEscapes(line))
        return Split(line, '\t');
    std::string decoded;
    EscapeError error;
    if (!TryDecodeEscapes(line, decoded, error)) {
        throw ScriptDataException(Located(asset, lineIndex, EscapeProblem(line, error)));
    }
    return Split(decoded, '\t');
}

}  // namespace Quenbrook::Text

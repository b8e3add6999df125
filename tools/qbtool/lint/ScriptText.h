// Small text helpers the script checks and the route walk share: fields, numbers and keywords of rows.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace QbTool::Lint {

// `text` split at `separator`, empty fields kept ("a//b" gives three).
inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        const size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) {
            return parts;
        }
        begin = end + 1;
    }
}

// A whole decimal integer, or nothing.
inline std::optional<int> ToInt(const std::string& text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Without white space at both ends, as the label table keeps names.
inline std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    const size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string::npos) {
        return "";
    }
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

// Element 0 of a row, or an empty keyword for an empty row.
inline const std::string& Keyword(const std::vector<std::string>& row) {
    static const std::string none;
    return row.empty() ? none : row[0];
}

}  // namespace QbTool::Lint

// Joining, number parsing and message formatting shared by the interpreter and its commands.
#include "engine/ScriptLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/NovelException.h"

namespace Quenbrook::NovelEngine {

// Turns script text into numbers and back, and builds the texts that errors and logs show. Where
// maps a script line to its place in the file through the table that FromTextLines fills. The
// integer and decimal parsers follow the same steps: trim blanks, drop a plus sign, convert, and
// throw ScriptDataException unless the whole text was used.
std::string ScriptSource::Where(int line) const {
    if (line >= 0 && static_cast<size_t>(line) < lines.size()) {
        return file + ":" + std::to_string(lines[static_cast<size_t>(line)]);
    }
    return (file.empty() ? std::string() : file + ": ") + "line " + std::to_string(line);
}

ScriptSource ScriptSource::FromTextLines(std::string file, const std::vector<size_t>& textLines) {
    ScriptSource source{std::move(file), {}};
    source.lines.reserve(textLines.size());
    for (const size_t line : textLines) {
        // Text lines count from 0 and editors from 1, so 0 is stored as 1.
        source.lines.push_back(static_cast<int>(line) + 1);
    }
    return source;
}

std::string JoinLine(std::span<const std::string> line, std::string_view separator) {
    std::string result;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i > 0) {
            result += separator;
        }
        result += line[i];
    }
    return result;
}

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

int ParseInt(const std::string& text) {
    std::string_view digits = TrimBlanks(text);
    // std::from_chars does not accept a leading plus, so it is removed here.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing text: "12x" converts to 12 but stops at the x. A value
    // outside the range of int sets the error code instead.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw ScriptDataException("invalid number. value=" + text);
    }
    return value;
}

namespace {

template <class T>
T ParseDecimal(const std::string& text) {
    std::string_view digits = TrimBlanks(text);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    T value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // std::from_chars also reads "inf" and "nan", which the finite check turns away.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(value)) {
        throw ScriptDataException("invalid number. value=" + text);
    }
    return value;
}

}  // namespace

float ParseFloat(const std::string& text) {
    return ParseDecimal<float>(text);
}

double ParseDouble(const std::string& text) {
    return ParseDecimal<double>(text);
}

std::string DecimalText(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string Format(std::string_view format, std::initializer_list<std::string_view> arguments) {
    std::string result;
    for (size_t i = 0; i < format.size(); ++i) {
        // Just one digit fits between the braces, so "{10}" is copied as it stands. So is an index
        // with no argument, such as "{2}" when two are given.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
            format[i + 1] <= '9') {
            const size_t index = static_cast<size_t>(format[i + 1] - '0');
            if (index < arguments.size()) {
                result += *(arguments.begin() + index);
                // Two steps here and one from the loop pass the three characters of "{0}".
                // Inserted text is not scanned again.
                i += 2;
                continue;
            }
        }
        result += format[i];
    }
    return result;
}

}  // namespace Quenbrook::NovelEngine

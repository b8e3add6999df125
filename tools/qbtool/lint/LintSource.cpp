// Reading script files for qbtool lint.
#include "lint/LintSource.h"

#include <algorithm>
#include <cstring>

#include "app/localization/TextEscape.h"
#include "engine/master/Util.h"

namespace QbTool::Lint {
namespace {

// Splits script text into lines, tests each for valid UTF-8 and escapes, and hands the good ones
// to the game's TSV parser. ReadSource drives the work: CheckWholeFile first reports what concerns
// the file as a whole, then the lines are taken in turn, and one that fails is reported and left
// out while reading goes on. FindInvalidUtf8 steps through the bytes with the small helpers, and
// CharacterCount turns byte offsets into the columns that findings carry.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Overlong forms, surrogates and code points above U+10FFFF are refused by the second byte's range.
bool SecondByteFits(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0;
        case 0xED:
            return second <= 0x9F;
        case 0xF0:
            return second >= 0x90;
        case 0xF4:
            return second <= 0x8F;
        default:
            return true;
    }
}

// Counts the bytes that are not continuation bytes, so the four bytes of "あb" give 2.
int CharacterCount(std::string_view text) {
    int count = 0;
    for (const char c : text) {
        count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return count;
}

void CheckWholeFile(const std::string& file, std::string_view text, Report& report) {
    if (text.empty()) {
        report.Error(file, 0, 0, "the file is empty");
        return;
    }
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
        report.Error(file, 0, 0, "the file holds binary data (a NUL byte), not script text");
        return;
    }
    if (text.starts_with("\xEF\xBB\xBF")) {
        report.Error(file, 1, 1, "the file starts with a byte-order mark; save it as UTF-8 without one");
    }
    if (text.find("\r\n") != std::string_view::npos) {
        const size_t at = text.find("\r\n");
        const int line =
            1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        report.Error(file, line, 0, "Windows line ends (CR LF); save the file with LF line ends");
    }
}

}  // namespace

size_t FindInvalidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = SequenceLength(lead);
        // This must come before the loop below, which reads the following bytes without a bounds
        // check. A sequence cut off by the end of the text is reported at its lead byte.
        if (length == 0 || i + length > text.size()) {
            return i;
        }
        for (size_t k = 1; k < length; ++k) {
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) {
                return i;
            }
        }
        if (length > 1 && !SecondByteFits(lead, static_cast<unsigned char>(text[i + 1]))) {
            return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

int ElementColumn(std::string_view raw, size_t index) {
    size_t start = 0;
    for (size_t k = 0; k < index; ++k) {
        const size_t tab = raw.find('\t', start);
        if (tab == std::string_view::npos) {
            // With too few tabs the element does not exist, and the column just past the end of
            // the line is given.
            return CharacterCount(raw) + 1;
        }
        start = tab + 1;
    }
    // For "ab\tcd" and index 1, start is 3 and the three characters before it give column 4.
    return CharacterCount(raw.substr(0, start)) + 1;
}

Source ReadSource(const std::string& file, std::string_view text, Report& report) {
    Source source{file, {}};
    CheckWholeFile(file, text, report);
    // CheckWholeFile returns nothing, so the two cases that leave no lines to read are tested
    // again here.
    if (text.empty() || std::memchr(text.data(), '\0', text.size()) != nullptr) {
        return source;
    }
    int lineNumber = 0;
    size_t begin = 0;
    std::string decoded;
    // The equal sign lets a text that ends in a line feed yield one last empty line; the break
    // below then ends the loop.
    while (begin <= text.size()) {
        const size_t end = std::min(text.find('\n', begin), text.size());
        std::string_view raw = text.substr(begin, end - begin);
        ++lineNumber;
        if (lineNumber == 1 && raw.starts_with("\xEF\xBB\xBF")) {
            raw.remove_prefix(3);
        }
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        // UTF-8 is tested before escapes. Everything before the bad byte is valid, so counting its
        // characters gives a true column.
        if (const size_t bad = FindInvalidUtf8(raw); bad != std::string_view::npos) {
            report.Error(file, lineNumber, CharacterCount(raw.substr(0, bad)) + 1,
                         "the text is not valid UTF-8 here; save the file as UTF-8");
        } else if (Quenbrook::Text::EscapeError escape;
                   !Quenbrook::Text::HasNoEscapes(raw) &&
                   !Quenbrook::Text::TryDecodeEscapes(raw, decoded, escape)) {
            report.Error(file, lineNumber, CharacterCount(raw.substr(0, escape.position)) + 1,
                         "invalid escape: " + escape.message);
        } else {
            try {
                auto rows = Quenbrook::NovelEngine::MasterEx::Util::ParseTSV(raw);
                // A line for which the parser makes no row is skipped, but lineNumber has already
                // counted it, so later lines keep their place in the file.
                if (!rows.empty()) {
                    source.lines.push_back({std::move(rows.front()), lineNumber, std::string(raw)});
                }
            } catch (const std::exception& error) {
                report.Error(file, lineNumber, 0, error.what());
            }
        }
        if (end == text.size()) {
            break;
        }
        begin = end + 1;
    }
    return source;
}

}  // namespace QbTool::Lint

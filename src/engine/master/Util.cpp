// The script reader: one pass over the text, rows built straight from views of it.
#include "engine/master/Util.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "app/localization/TableText.h"
#include "app/localization/TextEscape.h"
#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine::MasterEx {
namespace {

// Turns tab-separated text into rows of strings and parses integers strictly, raising
// ScriptDataException on malformed input. Both ParseTSV forms run Parse, which trims each line,
// drops empty and comment lines, decodes escapes and leaves the splitting to AppendRow. No state
// outlives a call, and the rows own copies of their fields, so they do not depend on the source
// text afterwards.
bool IsLineBlank(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

// Fields are copied, so `line` need only live for this call. When the line ends in a tab, p
// reaches end, the zero-length search finds nothing and a last empty field is added.
void AppendRow(Rows& rows, std::string_view line) {
    Row& row = rows.emplace_back();
    row.reserve(static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) + 1);
    const char* p = line.data();
    const char* const end = p + line.size();
    while (true) {
        const auto* tab = static_cast<const char*>(std::memchr(p, '\t', static_cast<size_t>(end - p)));
        if (tab == nullptr) {
            row.emplace_back(p, end);
            return;
        }
        row.emplace_back(p, tab);
        p = tab + 1;
    }
}

// Runs `onLine(view, index)` for each text line, without its line feed.
template <class OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
    const char* p = text.data();
    const char* const end = p + text.size();
    for (size_t index = 0;; ++index) {
        // memchr must not see a null pointer, which an empty view may hold.
        const auto* lf =
            p == end ? nullptr : static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = lf != nullptr ? lf : end;
        onLine(std::string_view(p, static_cast<size_t>(lineEnd - p)), index);
        if (lf == nullptr)
            return;
        p = lf + 1;
    }
}

Rows Parse(std::string_view text, std::string_view assetName, std::vector<size_t>* textLines) {
    text = Text::WithoutBom(text);
    Rows rows;
    rows.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::string decoded;
    ForEachLine(text, [&](std::string_view line, size_t index) {
        // Tabs must survive the trim because they mark fields: a leading tab means that the first
        // field is empty.
        while (!line.empty() && IsLineBlank(line.front()))
            line.remove_prefix(1);
        while (!line.empty() && IsLineBlank(line.back()))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            return;
        // Decoding follows the trim and the "#" test but precedes the split, so a blank produced
        // by an escape is kept, while a tab produced by one would separate fields.
        if (!Text::HasNoEscapes(line)) {
            decoded.clear();
            Text::EscapeError error;
            if (!Text::TryDecodeEscapes(line, decoded, error)) {
                throw ScriptDataException(Text::Located(assetName, index, Text::EscapeProblem(line, error)));
            }
            // The view now points into `decoded`, which the next escaped line overwrites;
            // AppendRow has copied the fields by then.
            line = decoded;
        }
        AppendRow(rows, line);
        // Pushed only for lines that became rows, so textLines[i] belongs to rows[i], while index
        // also counts the skipped lines.
        if (textLines != nullptr)
            textLines->push_back(index);
    });
    return rows;
}

}  // namespace

Rows Util::ParseTSV(std::string_view text, std::string_view assetName) {
    return Parse(text, assetName, nullptr);
}

Rows Util::ParseTSV(std::string_view text, std::string_view assetName, std::vector<size_t>& textLines) {
    textLines.clear();
    return Parse(text, assetName, &textLines);
}

int Util::ParseInt(std::string_view text) {
    std::string_view digits = text;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
        digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
        digits.remove_suffix(1);
    // from_chars accepts a minus but no plus, so one plus is removed by hand; the sign test below
    // then rejects "+-5", which would otherwise read as -5.
    const bool plus = !digits.empty() && digits.front() == '+';
    if (plus)
        digits.remove_prefix(1);
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value);
    const bool badSign = digits.empty() || digits.front() == '+' || (plus && digits.front() == '-');
    // For "12a" from_chars succeeds with 12 but stops at the "a", so only the test against end
    // rejects it; an out-of-range value is caught through ec.
    if (badSign || result.ec != std::errc() || result.ptr != end) {
        throw ScriptDataException("invalid number. value=" + std::string(text));
    }
    return value;
}

}  // namespace Quenbrook::NovelEngine::MasterEx

// Script lines: a keyword followed by its parameters as text; a script is a list of lines numbered from 0.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quenbrook::NovelEngine {

using ScriptLine = std::vector<std::string>;
using ScriptData = std::vector<ScriptLine>;

// Where each script line stands in its file, for errors that a writer can follow: the file (or asset)
// and, per script line, its line in the file as an editor counts it (from 1, comments and blank lines
// included).
struct ScriptSource {
    std::string file;
    std::vector<int> lines;

    // "file:line" for script line `line`; "line <n>" (numbered from 0) when its place is unknown.
    std::string Where(int line) const;
    // Builds the positions from the text lines (from 0) that the script reader reports per row.
    static ScriptSource FromTextLines(std::string file, const std::vector<size_t>& textLines);
};

// The elements joined with `separator` ("\t" in error messages, " " in logs).
std::string JoinLine(std::span<const std::string> line, std::string_view separator);

// Parses an integer or decimal in invariant notation; a malformed number raises a script-data error
// naming the text.
int ParseInt(const std::string& text);
float ParseFloat(const std::string& text);
double ParseDouble(const std::string& text);

// A float in the shortest invariant decimal text that reads back as the same value ("0.8", "2", "-1.5").
std::string DecimalText(float value);

// Replaces "{0}", "{1}", … in `format` by the arguments.
std::string Format(std::string_view format, std::initializer_list<std::string_view> arguments);

}  // namespace Quenbrook::NovelEngine

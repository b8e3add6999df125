// A script file as qbtool lint reads it: the rows the game's script reader makes, each with its line and
// the raw text of that line, so that every finding can name the place an editor shows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lint/LintReport.h"

namespace QbTool::Lint {

struct SourceLine {
    std::vector<std::string> row;  // the elements, as the game reads them
    int line = 0;                  // in the file, from 1, comments and blank lines counted
    std::string raw;               // the line as written, without its line end
};

struct Source {
    std::string file;  // the name findings are reported under
    std::vector<SourceLine> lines;
};

// Reads `text` with the game's script reader, one text line at a time, so that a bad escape is reported at
// its own line and the other lines are still read. Byte-order marks, Windows line ends, text that is not
// UTF-8, binary data and empty files are reported as errors; the lines that can be read are still kept.
Source ReadSource(const std::string& file, std::string_view text, Report& report);

// The character column (from 1) at which element `index` of `raw` starts when the line is split at tabs.
int ElementColumn(std::string_view raw, size_t index);

// The byte offset of the first byte that does not begin a valid UTF-8 sequence, or npos.
size_t FindInvalidUtf8(std::string_view text);

}  // namespace QbTool::Lint

// The script reader (tab-separated rows with comments) and the invariant number parsing of master data.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Quenbrook::NovelEngine::MasterEx {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

class Util {
  public:
    // Reads script or master text: one row per text line; blanks, carriage returns and line feeds are
    // removed at both ends of a line (tabs are kept); lines then empty or beginning with "#" are skipped;
    // escapes are decoded and the line is split at tabs (empty fields kept). A malformed escape raises
    // ScriptDataException "<assetName>:<text line from 1>: invalid escape. ...".
    static Rows ParseTSV(std::string_view text, std::string_view assetName = {});

    // As ParseTSV; `textLines` receives, per row, its line in the text counted from 0.
    static Rows ParseTSV(std::string_view text, std::string_view assetName, std::vector<size_t>& textLines);

    // A decimal integer in invariant notation: optional blanks, an optional sign, digits, optional blanks.
    // Anything else, or a value outside the int range, raises ScriptDataException "invalid number.
    // value=<text>".
    static int ParseInt(std::string_view text);
};

}  // namespace Quenbrook::NovelEngine::MasterEx

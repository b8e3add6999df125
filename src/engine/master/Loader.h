// The indexed-table reader: keyed tables such as "name", "branch", "goods" and the character tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/master/IndexedRows.h"

namespace Quenbrook::Text {

class Loader {
  public:
    // The table `assetName` of archive `assetBundle`, keyed by column 0, read from line `ignoreLine` on
    // (0 reads every line). An asset the archive does not hold, or an empty text, gives an empty table.
    static IndexedRows IndexedTab(const std::string& assetBundle, const std::string& assetName,
                                  int ignoreLine);

    // Builds the table from text lines: from line `ignoreLine` on, each line is trimmed of white space at
    // both ends, skipped when empty, decoded and split at tabs, and stored whole under its column
    // `indexColumn`. Lines beginning with "#" are rows like any other. A repeated key raises GeneralException
    // "duplicate key. value=<key>"; a row without the key column or with a malformed escape raises
    // ScriptDataException "<assetName>:<line from 1>: ...".
    static IndexedRows TSVToDictonary(const std::vector<std::string>& lines, int indexColumn, int ignoreLine,
                                      std::string_view assetName = {});

    // As TSVToDictonary over the lines of `text` (a leading byte-order mark is dropped).
    static IndexedRows ParseIndexed(std::string_view text, int indexColumn, int ignoreLine,
                                    std::string_view assetName = {});
};

}  // namespace Quenbrook::Text

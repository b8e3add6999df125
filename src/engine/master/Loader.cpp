// Keyed table reading from text assets.
#include "engine/master/Loader.h"

#include "app/localization/TableText.h"
#include "app/localization/TextAssets.h"
#include "platform/core/Errors.h"

namespace Quenbrook::Text {
namespace {

// Builds keyed tables from tab-separated lines, whether given as strings or cut from a text. The
// public readers all end in BuildTable, which skips blank lines and stops at the first bad row or
// repeated key, so a caller gets a whole table or an exception.
template <class Lines>
IndexedRows BuildTable(const Lines& lines, int indexColumn, int ignoreLine, std::string_view assetName) {
    IndexedRows table;
    table.Reserve(lines.size());
    const size_t column = static_cast<size_t>(indexColumn < 0 ? 0 : indexColumn);
    // A negative start reads from the first line; i stays the index in the full text, so errors
    // count the ignored lines as well.
    for (size_t i = static_cast<size_t>(ignoreLine < 0 ? 0 : ignoreLine); i < lines.size(); ++i) {
        const std::string_view line = TrimWhiteSpace(lines[i]);
        if (line.empty())
            continue;
        Row row = DecodeAndSplit(line, assetName, i);
        // Key column 2 needs at least three cells.
        if (row.size() <= column) {
            throw ScriptDataException(Located(assetName, i, "no key column " + std::to_string(column)));
        }
        // Copied out before the row is moved into the table, and still needed for the error text.
        std::string key = row[column];
        if (!table.Add(key, std::move(row)))
            throw GeneralException("duplicate key. value=" + key);
    }
    return table;
}

}  // namespace

IndexedRows Loader::IndexedTab(const std::string& assetBundle, const std::string& assetName, int ignoreLine) {
    const auto text = TextAssets::Read(assetBundle, assetName);
    // A missing asset is not an error here, unlike in the master-data loader base.
    if (!text || text->empty())
        return {};
    return ParseIndexed(*text, 0, ignoreLine, assetName);
}

IndexedRows Loader::TSVToDictonary(const std::vector<std::string>& lines, int indexColumn, int ignoreLine,
                                   std::string_view assetName) {
    return BuildTable(lines, indexColumn, ignoreLine, assetName);
}

IndexedRows Loader::ParseIndexed(std::string_view text, int indexColumn, int ignoreLine,
                                 std::string_view assetName) {
    return BuildTable(SplitLines(WithoutBom(text)), indexColumn, ignoreLine, assetName);
}

}  // namespace Quenbrook::Text

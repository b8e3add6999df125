// The goods table.
#include "engine/layer/Goods.h"

#include <optional>

#include "app/localization/Localization.h"
#include "engine/NovelException.h"
#include "engine/ScriptLine.h"
#include "engine/master/Loader.h"

namespace Quenbrook::NovelEngine {

namespace {

// Looks up items in a table that is read on the first lookup and kept in one function-local static
// until ResetTable empties it. The lookups go through RowOf, which throws for an unknown id, and
// then pick columns by position: key, flag, then the names. ResetTable frees the rows, so a row
// reference must not be kept across it.
std::optional<Text::IndexedRows>& TableSlot() {
    static std::optional<Text::IndexedRows> table;
    return table;
}

const Text::IndexedRows::Row& RowOf(const std::string& goodsId) {
    std::optional<Text::IndexedRows>& table = TableSlot();
    if (!table) {
        table = Text::Loader::IndexedTab("data", "goods", 0);
    }
    const Text::IndexedRows::Row* row = table->Find(goodsId);
    if (row == nullptr) {
        throw ScriptDataException("not found goodsId. value=" + goodsId);
    }
    return *row;
}

}  // namespace

std::vector<std::string> Goods::GetData(const std::string& goodsId) {
    const Text::IndexedRows::Row& row = RowOf(goodsId);
    // A copy without the key, so the flag, if there is one, is element 0.
    return {row.begin() + 1, row.end()};
}

int Goods::GetFlag(const std::string& goodsId) {
    const Text::IndexedRows::Row& row = RowOf(goodsId);
    if (row.size() < 2) {
        throw ScriptDataException("not found goods flag. value=" + goodsId);
    }
    return ParseInt(row[1]);
}

std::string Goods::GetName(const std::string& goodsId, LanguageCode language) {
    const Text::IndexedRows::Row& row = RowOf(goodsId);
    // The names follow the key and the flag, in language-index order.
    const int index = Localization::LangToIndex(language);
    // Index 1 reads column 2, so the row needs at least 3 columns; index 0 would return the flag
    // as a name.
    if (index < 1 || size_t(index) + 1 >= row.size()) {
        throw ScriptDataException("not found lang Idx. lang=" + LanguageName(language));
    }
    return row[size_t(index) + 1];
}

void Goods::ResetTable() {
    TableSlot().reset();
}

}  // namespace Quenbrook::NovelEngine

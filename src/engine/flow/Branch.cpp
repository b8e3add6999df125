// The branch table's loading and look-ups.
#include "engine/flow/Branch.h"

#include <optional>

#include "engine/NovelException.h"
#include "engine/ScriptLine.h"
#include "engine/master/Loader.h"

namespace Quenbrook::NovelEngine::Command {

namespace {

using Table = std::unordered_map<std::string, std::vector<std::string>>;

std::optional<Table>& Loaded() {
    // Empty means not loaded yet, which differs from a loaded table without rows.
    static std::optional<Table> table;
    return table;
}

Table Load() {
    Table table;
    for (const auto& [key, row] : Text::Loader::IndexedTab("data", "branch", 0)) {
        // emplace leaves an existing entry alone, so of two rows with one key the first stays.
        table.emplace(key, row);
    }
    return table;
}

const std::vector<std::string>& Row(const std::string& branchId) {
    const Table& table = Branch::MasterData();
    auto found = table.find(branchId);
    if (found == table.end()) {
        throw ScriptDataException("not found branchId. value = " + branchId);
    }
    // A reference into the shared table, valid until Clear drops it.
    return found->second;
}

}  // namespace

const Table& Branch::MasterData() {
    if (!Loaded()) {
        // If loading throws, nothing is stored and the next use tries again.
        Loaded() = Load();
    }
    return *Loaded();
}

void Branch::Clear() {
    Loaded().reset();
}

std::vector<int> Branch::GetData(const std::string& branchId) {
    const std::vector<std::string>& row = Row(branchId);
    std::vector<int> points;
    // Element 0 is the row's key, so the points start at 1.
    for (size_t i = 1; i < row.size(); ++i) {
        points.push_back(ParseInt(row[i]));
    }
    return points;
}

int Branch::GetPoint(const std::string& branchId, int selectId) {
    const std::vector<std::string>& row = Row(branchId);
    if (selectId < 1 || static_cast<size_t>(selectId) >= row.size()) {
        throw ScriptDataException(
            Format("invalid selectId. textId={0},lang={1}", {branchId, std::to_string(selectId)}));
    }
    // With the key in front, selectId is the index itself: in the row "b1", "5", "3" option 2
    // gives 3, and option 3 is refused above.
    return ParseInt(row[static_cast<size_t>(selectId)]);
}

int Branch::GetTotalPoint(const Data::BranchMap& branches) {
    int total = 0;
    for (const auto& entry : branches) {
        // Disabled records are skipped before the look-up, so a withdrawn choice adds nothing and
        // its id is not checked.
        if (entry.value.enabled) {
            total += GetPoint(entry.key, entry.value.result);
        }
    }
    return total;
}

}  // namespace Quenbrook::NovelEngine::Command

// The branch table: the intimacy points that each option of each branch menu gives.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "data/StoryData.h"

namespace Quenbrook::NovelEngine::Command {

class Branch {
  public:
    // The points of every option of a branch, in option order; a missing id raises
    // "not found branchId. value = " + id.
    static std::vector<int> GetData(const std::string& branchId);
    // The points of option `selectId` (from 1).
    static int GetPoint(const std::string& branchId, int selectId);
    // The sum over the enabled records of the points of their chosen options.
    static int GetTotalPoint(const Data::BranchMap& branches);

    // The table, loaded from "branch" in the archive "data" on first use (no header line, column 0 the
    // key, the whole row the value).
    static const std::unordered_map<std::string, std::vector<std::string>>& MasterData();
    // Forgets the loaded table; the next use loads it again.
    static void Clear();
};

}  // namespace Quenbrook::NovelEngine::Command

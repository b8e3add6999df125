// The save record of one branch menu: the option chosen and whether the choice still counts.
#pragma once

#include <string>
#include <utility>

namespace Quenbrook::NovelEngine::Data {

class BranchData {
  public:
    BranchData() = default;
    BranchData(std::string branchId, int result, bool enabled)
        : branchId(std::move(branchId)), result(result), enabled(enabled) {}

    std::string branchId;
    int result = 0;        // the option chosen, counted from 1
    bool enabled = false;  // false once a branch-cancel line has withdrawn the choice

    const std::string& GetPrimaryKey() const { return branchId; }
};

}  // namespace Quenbrook::NovelEngine::Data

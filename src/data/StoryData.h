// The save record of one story of a character: its scenarios and the choices made at its branch menus.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/BranchData.h"
#include "data/OrderedMap.h"
#include "data/ScenarioData.h"
#include "data/ScenarioProgress.h"

namespace Quenbrook::NovelEngine::Data {

using BranchMap = OrderedMap<std::string, BranchData>;

class StoryData {
  public:
    // The intimacy points of option `result` (from 1) at a branch, from the branch table.
    using BranchPoints = std::function<int(const std::string& branchId, int result)>;

    StoryData() = default;
    StoryData(int charId, int storyId);
    // Copies are deep: a copy gets its own branch map. Only assigning `branch` itself shares it.
    StoryData(const StoryData& other);
    StoryData& operator=(const StoryData& other);
    StoryData(StoryData&&) noexcept = default;
    StoryData& operator=(StoryData&&) noexcept = default;

    int charId = 0;
    int storyId = 0;
    OrderedMap<int, ScenarioData> scenario;
    // Never null. While a scenario runs, the live game data and the autosave copy hold the same map.
    std::shared_ptr<BranchMap> branch = std::make_shared<BranchMap>();

    // Installed by the branch table; GetFriendly() needs it once a story has enabled choices.
    static BranchPoints branchPoints;

    // Get-or-create: a missing scenario is created (CLOSE), added and returned.
    ScenarioData& Scenario(int scenarioId);

    // Stores a new record under branchId, replacing any earlier one.
    void SetBranchResult(const std::string& branchId, int result, bool enabled);
    // Sets `enabled` of an existing record; no record, no change.
    void SetBranchStatus(const std::string& branchId, bool enabled);
    // The chosen option if the record exists and is enabled, else 0.
    int GetBranchResult(const std::string& branchId) const;

    // The intimacy total: the points of every enabled choice, through `branchPoints`. Throws
    // std::logic_error when there is an enabled choice and no branch table is installed.
    int GetFriendly() const;
    int GetFriendly(const BranchPoints& points) const;

    int GetPrimaryKey() const { return storyId; }
    ScenarioProgress GetProgressStatus() const { return UserScenarioDataUtil::GetProgressStatus(scenario); }
};

}  // namespace Quenbrook::NovelEngine::Data

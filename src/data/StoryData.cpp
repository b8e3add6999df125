// Scenario lookup, branch choices and the intimacy total of a story record.
#include "data/StoryData.h"

#include <stdexcept>

#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine::Data {

// Starts as an empty function, which GetFriendly tests for before calling it.
StoryData::BranchPoints StoryData::branchPoints;

StoryData::StoryData(int charId, int storyId) : charId(charId), storyId(storyId) {
}

// Needs a non-null branch in the other record, so one that has been moved from must not be copied.
StoryData::StoryData(const StoryData& other)
    : charId(other.charId),
      storyId(other.storyId),
      scenario(other.scenario),
      branch(std::make_shared<BranchMap>(*other.branch)) {
}

StoryData& StoryData::operator=(const StoryData& other) {
    if (this != &other) {
        // Copying first leaves this record unchanged if the copy throws.
        StoryData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ScenarioData& StoryData::Scenario(int scenarioId) {
    // A new scenario takes its character and story ids from this record.
    return scenario.GetOrAdd(scenarioId, [&] { return ScenarioData(charId, storyId, scenarioId); });
}

void StoryData::SetBranchResult(const std::string& branchId, int result, bool enabled) {
    branch->Set(branchId, BranchData(branchId, result, enabled));
}

void StoryData::SetBranchStatus(const std::string& branchId, bool enabled) {
    if (BranchData* record = branch->Find(branchId)) {
        record->enabled = enabled;
    }
}

int StoryData::GetBranchResult(const std::string& branchId) const {
    const BranchData* record = branch->Find(branchId);
    // A disabled choice reads the same as one never made. Options count from 1, so 0 cannot be
    // mistaken for a choice.
    return record != nullptr && record->enabled ? record->result : 0;
}

int StoryData::GetFriendly() const {
    return GetFriendly(branchPoints);
}

int StoryData::GetFriendly(const BranchPoints& points) const {
    int total = 0;
    for (const auto& entry : *branch) {
        if (!entry.value.enabled) {
            continue;
        }
        // Tested only once an enabled choice turns up, so a story without one totals 0 even with
        // no table installed. Enabled choices worth 3 and 2 beside a disabled one worth 4 give 5.
        if (!points) {
            throw GeneralException("the branch point table is not installed");
        }
        total += points(entry.value.branchId, entry.value.result);
    }
    return total;
}

}  // namespace Quenbrook::NovelEngine::Data

// Progress of a scenario, story or character, and the rule that sums children's progress into a parent's.
#pragma once

#include <concepts>

namespace Quenbrook::NovelEngine::Data {

// Stored as its integer value.
enum class ScenarioProgress : int { CLOSE = 1, OPEN = 2, COMPLETE = 3 };

template <class T>
concept IScenarioProgress = requires(const T& record) {
    { record.GetProgressStatus() } -> std::same_as<ScenarioProgress>;
};

template <class T, class Key>
concept ISerializableScenarioData = requires(const T& record) {
    { record.GetPrimaryKey() } -> std::convertible_to<Key>;
};

class UserScenarioDataUtil {
  public:
    // An empty map is CLOSE; the first OPEN child makes it OPEN; otherwise COMPLETE only when every
    // child is COMPLETE, else CLOSE (a mix of COMPLETE and CLOSE reads CLOSE).
    template <class Map>
    static ScenarioProgress GetProgressStatus(const Map& map) {
        bool allComplete = true;
        for (const auto& entry : map) {
            const ScenarioProgress progress = entry.value.GetProgressStatus();
            if (progress == ScenarioProgress::OPEN) {
                return ScenarioProgress::OPEN;
            }
            allComplete = allComplete && progress == ScenarioProgress::COMPLETE;
        }
        return !map.empty() && allComplete ? ScenarioProgress::COMPLETE : ScenarioProgress::CLOSE;
    }
};

}  // namespace Quenbrook::NovelEngine::Data

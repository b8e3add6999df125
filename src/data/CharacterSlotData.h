// The save record of one character in a save slot: where play stopped and the character's stories.
#pragma once

#include "data/OrderedMap.h"
#include "data/ScenarioProgress.h"
#include "data/StoryData.h"

namespace Quenbrook::NovelEngine::Data {

class CharacterSlotData {
  public:
    CharacterSlotData() = default;
    explicit CharacterSlotData(int charId) : charId(charId) {}

    int charId = 0;
    int storyId = 0;     // story of the scenario last started
    int scenarioId = 0;  // scenario last started
    int line = 0;        // last line completed in normal play: where a loaded game resumes
    OrderedMap<int, StoryData> story;

    // Get-or-create: a missing story is created empty, added and returned.
    StoryData& Story(int storyId);

    int GetPrimaryKey() const { return charId; }
    ScenarioProgress GetProgressStatus() const { return UserScenarioDataUtil::GetProgressStatus(story); }
};

}  // namespace Quenbrook::NovelEngine::Data

// Story lookup of a character's slot record.
#include "data/CharacterSlotData.h"

namespace Quenbrook::NovelEngine::Data {

StoryData& CharacterSlotData::Story(int storyId) {
    return story.GetOrAdd(storyId, [&] { return StoryData(charId, storyId); });
}

}  // namespace Quenbrook::NovelEngine::Data

// Story masters: one table per character and story, one row per chapter.
#pragma once

#include <string>

#include "engine/master/Base.h"
#include "engine/master/StoryInfo.h"

namespace Quenbrook::NovelEngine::MasterEx {

// Loads story masters; its id rules (character, story) are installed at start-up.
class StoryImpl : public Base {
  public:
    StoryImpl() : Base("StoryImpl") {}
    static StoryImpl& Instance();
};

class Story {
  public:
    // The rows of the story master of (charId, storyId), in table order.
    static Rows Load(int charId, int storyId);

    // The chapter whose column 0 is `scenarioId` in decimal (the first such row). None raises
    // ScriptDataException "not found story. charId=<c>,storyId=<s>,scenarioId=<n>"; a malformed row raises
    // its StoryInfo error prefixed with "<asset>:<line from 1>: ".
    static StoryInfo Get(int charId, int storyId, int scenarioId);

    // "story_{charId:D2}_{storyId:D3}", the asset name of a story master.
    static std::string AssetName(int charId, int storyId);
};

}  // namespace Quenbrook::NovelEngine::MasterEx

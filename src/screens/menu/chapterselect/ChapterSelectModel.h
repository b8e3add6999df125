// The chapter select screen's model: whose story it lists, and the lock rule of a chapter, which the
// scenario screen also applies to the chapter after a best ending.
#pragma once

#include "app/ModelBase.h"

namespace Quenbrook::NovelEngine::MasterEx {
class StoryInfo;
}

class ChapterSelectModel : public Quenbrook::ModelBase {
  public:
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_NOSHARE = 1;     // waits for one of its share items
    static constexpr int STATUS_NOFRIENDLY = 2;  // the intimacy leads elsewhere
    static constexpr int STATUS_NOWATCH = 3;     // the story has not reached it yet

    static inline int charId = 1;
    static inline int storyId = 1;
    static inline bool isFree = false;

    // The status of chapter `scenarioId` of (charId, storyId) for the live game data: an opened or
    // completed chapter is playable; then the items, the chapters to read first, the after flag and the
    // intimacy decide. A chapter missing from the story master raises the master's error.
    static int getScenarioStatus(int scenarioId);
    // The items let the player in: they are "none", the player holds one of them, or one of them is not
    // obtained by sharing (only share items lock a chapter).
    static bool PassesOpenItems(const Quenbrook::NovelEngine::MasterEx::StoryInfo& chapter);
};

// The character home screen's model: whose home it shows, set by the screens that go there.
#pragma once

#include <string>
#include <vector>

#include "app/ModelBase.h"

class CharacterHomeModel : public Quenbrook::ModelBase {
  public:
    static inline int charId = 1;
    static inline int storyId = 1;
    // Set after a best ending whose next chapter waits for a share item: the home offers the share
    // dialog once.
    static inline bool shareDialogFlg = false;

    // A character or story of 0 (none chosen) becomes 1.
    CharacterHomeModel();

    // The goods that open chapter `scenarioId` of the character's story (["none"] when nothing locks it);
    // a chapter missing from the story master raises the master's error.
    static std::vector<std::string> OpenItems(int scenarioId);
};

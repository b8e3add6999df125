// The character home screen's model: whose home it shows, set by the screens that go there.
#pragma once

#include "app/ModelBase.h"

class CharacterHomeModel : public Quenbrook::ModelBase {
  public:
    static inline int charId = 1;
    static inline int storyId = 1;
    // Set after a best ending whose next chapter waits for a share item: the home offers the share
    // dialog once.
    static inline bool shareDialogFlg = false;
};

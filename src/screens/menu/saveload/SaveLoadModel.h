// The save and load screen's model: its mode and where it was opened from, set by the screen that opens it.
#pragma once

#include "app/ModelBase.h"

namespace Quenbrook::NovelEngine {
class Context;
}

class SaveLoadModel : public Quenbrook::ModelBase {
  public:
    static constexpr int modeSave = 1;
    static constexpr int modeLoad = 2;
    // The intimacy total that counts as 100 %.
    static constexpr int MAX_POINT = 12;
    static constexpr const char* LAST_SAVED_CHAR_ID = "lastSavedCharId";

    static inline int mode = modeLoad;
    // Opened from the home screen, as the only scene.
    static inline bool fromHome = false;
    // The interpreter's running scenario, set by the scenario screen before a save; saving needs it. The
    // interpreter owns it, and it lives as long as the scenario screen under the save screen; the screen
    // clears it when it is left.
    static inline Quenbrook::NovelEngine::Context* context = nullptr;

    // The character of the last save, kept in the preference store ("lastSavedCharId"); 0 when none.
    static void setLastSavedCharId(int charId);
    static int getLastSavedCharId();
};

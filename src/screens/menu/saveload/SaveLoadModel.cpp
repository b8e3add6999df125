// The character of the last save in the preference store.
#include "screens/menu/saveload/SaveLoadModel.h"

#include "platform/system/Preferences.h"

void SaveLoadModel::setLastSavedCharId(int charId) {
    Quenbrook::Platform::Preferences::SetInt(LAST_SAVED_CHAR_ID, charId);
    Quenbrook::Platform::Preferences::Save();
}

int SaveLoadModel::getLastSavedCharId() {
    return Quenbrook::Platform::Preferences::GetInt(LAST_SAVED_CHAR_ID, 0);
}

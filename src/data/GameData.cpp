// The slot record's initializer hook and character lookup.
#include "data/GameData.h"

#include <stdexcept>
#include <string>

#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine::Data {

// Runs an installable hook that fills a slot record, and finds a character's record in it. A
// character must have been added to the map before it is looked up.
GameData::InitializerHook GameData::Initializer;

void GameData::Initialize() {
    if (Initializer) {
        Initializer(*this);
    }
}

CharacterSlotData& GameData::Character(int charId) {
    CharacterSlotData* record = character.Find(charId);
    if (record == nullptr) {
        throw GeneralException("not found character data. charId=" + std::to_string(charId));
    }
    return *record;
}

const CharacterSlotData& GameData::Character(int charId) const {
    // Dropping const works because the non-const lookup only searches the map.
    return const_cast<GameData*>(this)->Character(charId);
}

}  // namespace Quenbrook::NovelEngine::Data

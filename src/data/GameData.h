// The save record of one save slot: every character's progress, read lines and choices.
#pragma once

#include <cstdint>
#include <functional>

#include "data/CharacterSlotData.h"
#include "data/OrderedMap.h"

namespace Quenbrook::NovelEngine::Data {

class GameData {
  public:
    using InitializerHook = std::function<void(GameData&)>;

    GameData() = default;
    explicit GameData(int slot) : slot(slot) {}

    int slot = 0;          // 0 is the autosave, 1-10 the manual slots; the file name decides on load
    int latestCharId = 0;  // character whose scenario was started last
    int friendly = 0;      // carried in the file; no flow writes it
    std::int64_t lastSavedTime = 0;  // last manual save: 100-ns ticks since 0001-01-01 00:00, local time
    OrderedMap<int, CharacterSlotData> character;

    // The new-slot defaults, installed at start-up (six empty characters).
    static InitializerHook Initializer;

    // Runs Initializer if it is set.
    void Initialize();

    // The character's record; never creates one. Throws std::out_of_range
    // "not found character data. charId=N" when there is none.
    CharacterSlotData& Character(int charId);
    const CharacterSlotData& Character(int charId) const;
};

}  // namespace Quenbrook::NovelEngine::Data

// The save slots the interpreter reads and writes, behind one seam.
#pragma once

#include <memory>

namespace Quenbrook::NovelEngine::Data {
class GameData;
class GlobalData;
}  // namespace Quenbrook::NovelEngine::Data

namespace Quenbrook::NovelEngine {

// The default uses the game's save storage and live records; tests and tools may install another.
class NovelSaves {
  public:
    virtual ~NovelSaves() = default;
    // The record of a save slot (a new initialized one when the slot has no file).
    virtual std::unique_ptr<Data::GameData> LoadGame(int slot) = 0;
    virtual void SaveGame(int slot, const Data::GameData& data) = 0;
    // The live game data that the screens and the interpreter change in place.
    virtual Data::GameData& LiveGame() = 0;
    // The live settings (the current text language).
    virtual Data::GlobalData& LiveGlobal() = 0;
    // Writes the live settings file at once (a still seen for the first time unlocks it in the gallery).
    virtual void SaveGlobal() = 0;

    static NovelSaves& Current();
    static void Set(NovelSaves* saves);
};

}  // namespace Quenbrook::NovelEngine

// The default save slots of the scenario: the game's save storage and live records.
#include "engine/NovelSaves.h"

#include "data/UserData.h"
#include "data/UserDataManager.h"

namespace Quenbrook::NovelEngine {

namespace {

// Routes the interpreter's loads, saves and live records to UserDataManager and UserData unless
// another NovelSaves is installed. Current picks the target on each call, so a Set takes effect
// from the next call.
class StorageSaves : public NovelSaves {
  public:
    std::unique_ptr<Data::GameData> LoadGame(int slot) override {
        return std::make_unique<Data::GameData>(UserDataManager::LoadGame(slot));
    }
    void SaveGame(int slot, const Data::GameData& data) override { UserDataManager::SaveGame(slot, data); }
    Data::GameData& LiveGame() override { return UserData::game; }
    Data::GlobalData& LiveGlobal() override { return UserData::global; }
    void SaveGlobal() override { UserData::SaveGlobal(); }
};

NovelSaves*& Installed() {
    static NovelSaves* saves = nullptr;
    return saves;
}

}  // namespace

NovelSaves& NovelSaves::Current() {
    static StorageSaves storage;
    // The installed pointer is not owned: it must outlive its use, and Set(nullptr) brings the
    // storage back.
    return Installed() != nullptr ? *Installed() : storage;
}

void NovelSaves::Set(NovelSaves* saves) {
    Installed() = saves;
}

}  // namespace Quenbrook::NovelEngine

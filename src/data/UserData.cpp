// The live records, the new-player defaults and the start-up of the save storage.
#include "data/UserData.h"

#include <optional>

#include "data/BuildSettings.h"
#include "data/UserDataManager.h"
#include "platform/core/Paths.h"

using Quenbrook::NovelEngine::UserDataManager;
using Quenbrook::NovelEngine::Data::CharacterGlobalData;
using Quenbrook::NovelEngine::Data::CharacterSlotData;
using Quenbrook::NovelEngine::Data::GameData;
using Quenbrook::NovelEngine::Data::GlobalData;
using Quenbrook::NovelEngine::Data::GoodsData;
using Quenbrook::NovelEngine::Data::IdentityProviders;
using Quenbrook::NovelEngine::Data::OrderedMap;

namespace {

constexpr int ENGLISH = 10;
constexpr int JAPANESE = 22;

// A function-local static is built on the first call, so it is ready even if another file's static
// initialisation asks for the language.
std::optional<int>& DeviceLanguage() {
    static std::optional<int> language;
    return language;
}

}  // namespace

GlobalData UserData::global;
GameData UserData::game;
std::function<int()> UserData::systemLanguage;

int UserData::MAIN_LANGUAGE() {
    if (!DeviceLanguage()) {
        // The answer is kept, so replacing systemLanguage later has no effect until Initialize()
        // clears it.
        DeviceLanguage() = systemLanguage ? systemLanguage() : ENGLISH;
    }
    return *DeviceLanguage();
}

void UserData::SetDefaultLanguage(int mainLanguage) {
    // This moves SUB_LANGUAGE() too: choosing 22 makes it 10. The live global record is not
    // touched; the new default shows when InitializeGlobal next runs.
    DeviceLanguage() = mainLanguage;
}

int UserData::SUB_LANGUAGE() {
    return MAIN_LANGUAGE() == JAPANESE ? ENGLISH : JAPANESE;
}

void UserData::Initialize() {
    // A language set through SetDefaultLanguage before this point is dropped as well.
    DeviceLanguage().reset();  // start-up reads the device language afresh
    const Quenbrook::BuildSettings& settings = Quenbrook::BuildSettings::Get();
    UserDataManager::dataPath = Quenbrook::Platform::Paths::PersistentDataPath() / "gamedata";
    UserDataManager::encryptPassword = settings.savePassword;
    UserDataManager::encryptSalt = settings.saveSalt;
    // Both hooks go in before the records below are initialised, so that these already start with
    // the new-player defaults.
    GlobalData::Initializer = InitializeGlobal;
    GameData::Initializer = InitializeGame;
    global = GlobalData();
    global.Initialize();
    game = GameData(0);
    game.Initialize();
}

void UserData::InitializeGlobal(GlobalData& data) {
    data.userName.clear();
    data.bgmVolume = BGM_VOLUME;
    data.seVolume = EFFECT_VOLUME;
    data.voiceVolume = VOICE_VOLUME;
    data.textSpeed = TEXT_SPEED;
    data.mainLanguage = MAIN_LANGUAGE();
    data.currentLanguage = MAIN_LANGUAGE();
    data.subLanguage = SUB_LANGUAGE();
    // Both maps are replaced, not topped up: TryAdd refuses a key that is already there, so old
    // character records would otherwise survive the reset.
    data.goods = OrderedMap<std::string, GoodsData>();
    data.character = OrderedMap<int, CharacterGlobalData>();
    // The bound is inclusive: with MAX_CHARACTER at 5, ids 0 to 5 give six records.
    for (int charId = 0; charId <= MAX_CHARACTER; ++charId) {
        data.character.TryAdd(charId, CharacterGlobalData(charId));
    }
    data.identityProvider = IdentityProviders::None;
}

void UserData::InitializeGame(GameData& data) {
    // The map is not cleared here, so characters already in it stay and only missing ids are
    // added.
    for (int charId = 0; charId <= MAX_CHARACTER; ++charId) {
        data.character.TryAdd(charId, CharacterSlotData(charId));
    }
}

void UserData::Load(int slot) {
    // Both loads finish before either live record changes, so a throw from the second cannot leave
    // a new global record beside the old game.
    GlobalData loadedGlobal = UserDataManager::LoadGlobal();
    GameData loadedGame = UserDataManager::LoadGame(slot);
    global = std::move(loadedGlobal);
    game = std::move(loadedGame);
}

void UserData::Save(int slot) {
    UserDataManager::SaveGame(slot, game);
}

void UserData::SaveGlobal() {
    UserDataManager::SaveGlobal(global);
}

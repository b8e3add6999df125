// The live save records of the running game, the new-player defaults and the hooks that apply them.
#pragma once

#include <functional>
#include <string>

#include "data/GameData.h"
#include "data/GlobalData.h"

class UserData {
  public:
    static Quenbrook::NovelEngine::Data::GlobalData global;  // the live global record
    static Quenbrook::NovelEngine::Data::GameData game;      // the slot last loaded (slot 0 at start)

    static constexpr float BGM_VOLUME = 0.5f;
    static constexpr float EFFECT_VOLUME = 0.5f;
    static constexpr float VOICE_VOLUME = 0.0f;
    static constexpr float TEXT_SPEED = 82.0f;
    static constexpr int MAX_CHARACTER = 5;  // the highest character id
    // The key (a row of the speaker-name table) of the default heroine name.
    static inline const std::string DEFAULT_NAME = "さくら";

    // The device's language code; set by start-up before Initialize() (English when nobody sets it).
    static std::function<int()> systemLanguage;
    // The device language, read once on first use; SUB_LANGUAGE is English if it is Japanese, else Japanese.
    static int MAIN_LANGUAGE();
    static int SUB_LANGUAGE();
    // The language the player chose replaces the device's as the default for the rest of the run.
    static void SetDefaultLanguage(int mainLanguage);

    // Points the storage at the "gamedata" directory with the save settings, installs the
    // new-player hooks and starts with a fresh global record and slot 0.
    static void Initialize();
    static void InitializeGlobal(Quenbrook::NovelEngine::Data::GlobalData& data);
    static void InitializeGame(Quenbrook::NovelEngine::Data::GameData& data);

    // global = LoadGlobal(), then game = LoadGame(slot); a damaged file gives a fresh record (see
    // UserDataManager). A file that cannot be read throws and leaves both records as they were.
    static void Load(int slot);
    static void Save(int slot);
    static void SaveGlobal();
};

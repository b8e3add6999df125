// The encrypted save files: one for the global record, one per save slot, and their cloud copy.
#pragma once

#include <filesystem>
#include <string>

#include "data/CloudDataset.h"
#include "data/GameData.h"
#include "data/GlobalData.h"

namespace Quenbrook::NovelEngine {

// Each file is the cipher text of the record's JSON document and nothing else. Writes are atomic
// (a temporary file renamed over the old one), so a failed or interrupted save leaves the old file.
// A file that does not decrypt or parse fails its load with an error; nothing replaces it.
class UserDataManager {
  public:
    static constexpr int saveSlot = 10;  // the highest slot: 0 is the autosave, 1-10 the manual slots
    static inline const std::string globalFileName = "gamedata_global";
    static inline const std::string gameFileName = "gamedata_{0:000}";
    static inline const std::string CLOUD_KEY = "UserSaveData";

    static std::string encryptPassword;  // set at start-up from the build settings; never logged
    static std::string encryptSalt;
    static std::filesystem::path dataPath;  // the "gamedata" directory of the persistent data directory
    // The cloud dataset; none (the default) means the cloud link is not active.
    static CloudDataset* cloud;

    // Throw std::runtime_error on an empty document or a failed write; the old file then stays.
    static void SaveGlobal(const Data::GlobalData& data);
    static void SaveGame(int slot, const Data::GameData& data);

    // The record in the file, or a fresh initialized record when there is no file (nothing is written).
    // Throw std::runtime_error naming the file when it does not decrypt or parse.
    static Data::GlobalData LoadGlobal();
    static Data::GameData LoadGame(int slot);

    static bool ExistsGlobal();
    static bool ExistsGame(int slot);

    // Uploads the files as they are on disk (not the live records).
    static void SaveCognito();
    // Restores the cloud copy over the local files, keeping unlocks that only the device has,
    // then loads slot 0. False when the link is not active or the cloud holds nothing.
    static bool LoadCognito();

    // "gamedata_007" for slot 7; throws std::out_of_range for a slot outside 0-10.
    static std::string GameFileName(int slot);
    static std::filesystem::path GetFullPath(const std::string& fileName);

  private:
    static void SaveFile(const std::filesystem::path& path, const std::string& text);
    static std::string LoadData(const std::filesystem::path& path);
    static void RemoveGame(int slot);
};

}  // namespace Quenbrook::NovelEngine

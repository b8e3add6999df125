// The encrypted save files: one for the global record, one per save slot, and their cloud copy.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/CloudDataset.h"
#include "data/GameData.h"
#include "data/GlobalData.h"

namespace Quenbrook::NovelEngine {

// Each file is the cipher text of the record's JSON document and nothing else. Writes are atomic
// (a temporary file renamed over the old one), so a failed or interrupted save leaves the old file.
// A file that does not decrypt or parse is damaged: its load moves it aside unchanged (gamedata_global.bad,
// then .bad.1, ...), logs it, notes it for the player and gives a fresh record, so the game still starts
// and nothing is lost.
class UserDataManager {
  public:
    static constexpr int saveSlot = 10;  // the highest slot: 0 is the autosave, 1-10 the manual slots
    static inline const std::string globalFileName = "gamedata_global";
    static inline const std::string gameFileName = "gamedata_{0:000}";
    static inline const std::string CLOUD_KEY = "UserSaveData";
    static inline const std::string DAMAGED_SUFFIX = ".bad";

    // A damaged save file that a load moved aside.
    struct SetAsideFile {
        std::filesystem::path file;     // where it was
        std::filesystem::path movedTo;  // where it is now, byte for byte as it was
        std::string reason;             // why it did not load
    };

    static std::string encryptPassword;  // set at start-up from the build settings; never logged
    static std::string encryptSalt;
    static std::filesystem::path dataPath;  // the "gamedata" directory of the persistent data directory
    // The cloud dataset; none (the default) means the cloud link is not active.
    static CloudDataset* cloud;

    // Throw std::runtime_error on an empty document or a failed write; the old file then stays.
    static void SaveGlobal(const Data::GlobalData& data);
    static void SaveGame(int slot, const Data::GameData& data);

    // The record in the file, or a fresh initialized record when there is no file (nothing is written)
    // or when the file is damaged (it is moved aside first). Throw std::runtime_error naming the file
    // when it cannot be read or a damaged file cannot be moved aside; the file then stays as it is.
    static Data::GlobalData LoadGlobal();
    static Data::GameData LoadGame(int slot);

    // The damaged files moved aside since the last call, oldest first; a screen that tells the player
    // takes them, so each is told once.
    static std::vector<SetAsideFile> TakeDamagedFiles();

    static bool ExistsGlobal();
    static bool ExistsGame(int slot);

    // Uploads the files as they are on disk (not the live records). A damaged file stops the upload
    // with an error and stays where it is.
    static void SaveCognito();
    // Restores the cloud copy over the local files, keeping unlocks that only the device has,
    // then loads slot 0. False when the link is not active or the cloud holds nothing.
    static bool LoadCognito();

    // "gamedata_007" for slot 7; throws std::out_of_range for a slot outside 0-10.
    static std::string GameFileName(int slot);
    static std::filesystem::path GetFullPath(const std::string& fileName);

  private:
    static std::vector<SetAsideFile> damagedFiles;

    static void SaveFile(const std::filesystem::path& path, const std::string& text);
    // The decrypted text; throws when the file is missing or does not decrypt.
    static std::string LoadData(const std::filesystem::path& path);
    // The decrypted text, or nothing when the file does not decrypt; throws when it cannot be read.
    static std::optional<std::string> DecryptFile(const std::filesystem::path& path);
    template <class Parse, class Fresh>
    static auto LoadOrSetAside(const std::filesystem::path& path, Parse parse, Fresh fresh)
        -> decltype(fresh());
    static void SetAside(const std::filesystem::path& path, const std::string& reason);
    static void RemoveGame(int slot);
};

}  // namespace Quenbrook::NovelEngine

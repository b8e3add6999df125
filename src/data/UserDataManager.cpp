// Reading and writing the encrypted save files, and copying them to and from the cloud dataset.
#include "data/UserDataManager.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "data/Cryptography.h"
#include "data/SaveJson.h"
#include "data/UserData.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace Quenbrook::NovelEngine {
namespace {

using Data::GameData;
using Data::GlobalData;

// Turns the global record and the slot records into encrypted files under dataPath and back, and
// exchanges them with the cloud dataset. Saves go from record to JSON text to SaveFile, which
// encrypts and writes. Loads go through DecryptFile to a parser; LoadOrSetAside answers a damaged
// file by moving it away and giving a fresh record, while the cloud upload uses LoadData, which
// throws instead. All state is static, so the password, salt and dataPath have to be set before
// the first load or save.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Runs parse on the file's text; a document that does not parse names the file.
template <class Parse>
auto ParseFile(const std::filesystem::path& path, const std::string& text, Parse parse) {
    try {
        return parse(text);
    } catch (const Data::SaveDataFormatError& error) {
        throw ScriptDataException("invalid save data. file=" + path.string() + " : " + error.what());
    }
}

GlobalData FreshGlobal() {
    GlobalData fresh;
    fresh.Initialize();
    return fresh;
}

GameData FreshGame(int slot) {
    GameData fresh(slot);
    fresh.Initialize();
    return fresh;
}

}  // namespace

// SaveFile and DecryptFile both use this and encryptSalt, so a file has to be read with the same
// pair that wrote it.
std::string UserDataManager::encryptPassword;
std::string UserDataManager::encryptSalt;
std::filesystem::path UserDataManager::dataPath;
CloudDataset* UserDataManager::cloud = nullptr;
// Filled by SetAside and emptied by TakeDamagedFiles; it lives in memory, so notes not taken are
// gone when the program ends.
std::vector<UserDataManager::SetAsideFile> UserDataManager::damagedFiles;

std::string UserDataManager::GameFileName(int slot) {
    // Checked before any path is built, so load, save, exists and remove all refuse a bad slot
    // here. Slots 0 and 10 pass, -1 and 11 throw.
    if (slot < 0 || slot > saveSlot) {
        throw GeneralException("invalid save slot. slot=" + std::to_string(slot));
    }
    char name[32];
    // Zero-padded to three digits: slot 10 gives "gamedata_010". With the range check above, the
    // name is 12 characters and its terminator, well inside the buffer.
    std::snprintf(name, sizeof name, "gamedata_%03d", slot);
    return name;
}

std::filesystem::path UserDataManager::GetFullPath(const std::string& fileName) {
    return dataPath / fileName;
}

void UserDataManager::SaveGlobal(const GlobalData& data) {
    SaveFile(GetFullPath(globalFileName), Data::ToJson(data));
}

void UserDataManager::SaveGame(int slot, const GameData& data) {
    SaveFile(GetFullPath(GameFileName(slot)), Data::ToJson(data));
}

GlobalData UserDataManager::LoadGlobal() {
    const auto path = GetFullPath(globalFileName);
    // This overload of exists throws when the file's status cannot be determined, so such an error
    // fails the load instead of passing for a first start.
    if (!std::filesystem::exists(path)) {
        return FreshGlobal();
    }
    return LoadOrSetAside(path, Data::GlobalDataFromJson, FreshGlobal);
}

GameData UserDataManager::LoadGame(int slot) {
    const auto path = GetFullPath(GameFileName(slot));
    if (!std::filesystem::exists(path)) {
        return FreshGame(slot);
    }
    // The slot number is captured because LoadOrSetAside calls fresh without arguments.
    return LoadOrSetAside(path, Data::GameDataFromJson, [slot] { return FreshGame(slot); });
}

// The return type is spelled out from fresh() because LoadGlobal and LoadGame call this before its
// body is seen; a deduced auto could not be used there. The result of parse has to convert to that
// type.
template <class Parse, class Fresh>
auto UserDataManager::LoadOrSetAside(const std::filesystem::path& path, Parse parse, Fresh fresh)
    -> decltype(fresh()) {
    std::string reason = "fail decrypt save data";
    // Outside the try block: a failed read passes to the caller and the file is not moved. Text
    // that decrypts to nothing still counts as decrypted and goes to parse.
    if (const std::optional<std::string> text = DecryptFile(path)) {
        try {
            return parse(*text);
        } catch (const Data::SaveDataFormatError& error) {
            reason = std::string("invalid save data : ") + error.what();
        }
    }
    // Has to come before fresh(): when the move fails this throws, and no fresh record is handed
    // out.
    SetAside(path, reason);
    return fresh();
}

void UserDataManager::SetAside(const std::filesystem::path& path, const std::string& reason) {
    std::filesystem::path movedTo;
    try {
        movedTo = Platform::MoveAsideNumbered(path, DAMAGED_SUFFIX);
    } catch (const std::runtime_error& error) {
        // Starting afresh now would let the next save overwrite the only copy: the load fails instead.
        throw GeneralException("damaged save data cannot be moved aside. file=" + path.string() + " (" +
                               reason + ") : " + error.what());
    }
    Platform::Log::Error("damaged save data moved aside, starting with a fresh record. file=" +
                         path.string() + ", kept as " + movedTo.string() + " : " + reason);
    // Noted only after the move has succeeded, so each entry's movedTo names a file that was
    // really put there.
    damagedFiles.push_back(SetAsideFile{path, movedTo, reason});
}

std::vector<UserDataManager::SetAsideFile> UserDataManager::TakeDamagedFiles() {
    // Hands over the list and leaves an empty one in a single step; a second call straight after
    // returns nothing.
    return std::exchange(damagedFiles, {});
}

bool UserDataManager::ExistsGlobal() {
    return std::filesystem::exists(GetFullPath(globalFileName));
}

bool UserDataManager::ExistsGame(int slot) {
    return std::filesystem::exists(GetFullPath(GameFileName(slot)));
}

void UserDataManager::SaveFile(const std::filesystem::path& path, const std::string& text) {
    // Refused before the directory or file is touched, so an empty document cannot replace a good
    // save.
    if (text.empty()) {
        throw ScriptDataException("data is empty. file=" + path.string());
    }
    if (!std::filesystem::exists(dataPath)) {
        Platform::Log::Info("Create Directory " + dataPath.string());
        std::filesystem::create_directories(dataPath);
    }
    // Encryption finishes before the write begins, so a failure here leaves the old file as it
    // was.
    const std::vector<std::uint8_t> cipher =
        Security::Cryptography::Encrypt(AsBytes(text), encryptPassword, encryptSalt);
    Platform::WriteAllBytesAtomic(path, cipher);
}

std::optional<std::string> UserDataManager::DecryptFile(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> cipher = Platform::ReadAllBytes(path);
    const auto plain = Security::Cryptography::Decrypt(cipher, encryptPassword, encryptSalt);
    if (!plain) {
        return std::nullopt;
    }
    return std::string(plain->begin(), plain->end());
}

// The strict counterpart of LoadOrSetAside: a missing or undecryptable file is an error, and the
// file is not moved.
std::string UserDataManager::LoadData(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        throw ScriptDataException("file not found. file=" + path.string());
    }
    std::optional<std::string> text = DecryptFile(path);
    if (!text) {
        throw ScriptDataException("fail decrypt save data. file=" + path.string());
    }
    return std::move(*text);
}

void UserDataManager::RemoveGame(int slot) {
    std::error_code error;
    // Removing a file that does not exist sets no error, so clearing a slot that is already empty
    // succeeds.
    std::filesystem::remove(GetFullPath(GameFileName(slot)), error);
    if (error) {
        throw GeneralException("cannot delete " + GetFullPath(GameFileName(slot)).string() + ": " +
                               error.message());
    }
}

void UserDataManager::SaveCognito() {
    if (cloud == nullptr || !cloud->IsActive()) {
        Platform::Log::Info("Not Cooperation to Cognito.");
        return;
    }
    // A damaged file stops the upload rather than replacing the cloud's copy with defaults.
    Data::UserCognitoData document;
    const auto globalPath = GetFullPath(globalFileName);
    // The global file is parsed and written out as JSON again, which proves it readable before the
    // upload. With no file, a fresh record's JSON goes up and nothing is written to disk.
    document.globalData =
        ExistsGlobal()
            ? Data::ToJson(ParseFile(globalPath, LoadData(globalPath),
                                     [](const std::string& text) { return Data::GlobalDataFromJson(text); }))
            : Data::ToJson(FreshGlobal());
    // The position in the list is the slot number, so a slot without a file still needs its empty
    // entry: leaving it out would shift the later slots down by one. Slots 0 to 10 give 11
    // entries.
    for (int slot = 0; slot <= saveSlot; ++slot) {
        document.gameData.push_back(ExistsGame(slot) ? LoadData(GetFullPath(GameFileName(slot)))
                                                     : std::string());
    }
    cloud->Put(CLOUD_KEY, Data::ToJson(document));
}

bool UserDataManager::LoadCognito() {
    if (cloud == nullptr || !cloud->IsActive()) {
        Platform::Log::Info("Not Cooperation to Cognito.");
        return false;
    }
    const std::optional<std::string> value = cloud->Get(CLOUD_KEY);
    if (!value) {
        Platform::Log::Info("No Cognito Data");
        return false;
    }
    // Everything is parsed before anything is written, so a bad cloud document changes no file.
    const Data::UserCognitoData document = Data::UserCognitoDataFromJson(*value);
    GlobalData merged = Data::GlobalDataFromJson(document.globalData);
    // The cloud's record is the base; the device's goods are taken from the live global record,
    // not from the file.
    for (const auto& entry : UserData::global.goods) {
        merged.goods.TryAdd(entry.key, entry.value);
    }
    std::vector<std::optional<GameData>> slots;
    // Entries beyond the highest slot are ignored: a list of 3 fills slots 0 to 2, a list of 20
    // only slots 0 to 10.
    for (std::size_t slot = 0; slot < document.gameData.size() && slot <= saveSlot; ++slot) {
        const std::string& text = document.gameData[slot];
        // An empty entry becomes nullopt, which the write loop below takes as an order to delete
        // that slot's file.
        slots.push_back(text.empty() ? std::nullopt : std::optional(Data::GameDataFromJson(text)));
    }
    SaveGlobal(merged);
    // Slots the cloud list does not reach keep their local files.
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot]) {
            SaveGame(static_cast<int>(slot), *slots[slot]);
        } else {
            RemoveGame(static_cast<int>(slot));
        }
    }
    // Comes after the writes, so slot 0 is loaded with the restored files in place.
    UserData::Load(0);
    return true;
}

}  // namespace Quenbrook::NovelEngine

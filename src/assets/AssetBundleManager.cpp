// Opening, serving and closing the encrypted archives.
#include "assets/AssetBundleManager.h"

#include <filesystem>

#include "assets/AssetLog.h"
#include "data/Cryptography.h"
#include "platform/archive/SafeRelativePath.h"
#include "platform/core/Files.h"

namespace Quenbrook {
namespace {

constexpr std::string_view TAG = "AssetBundleManager";

AssetBundleManager::ArchiveTable& Table() {
    static AssetBundleManager::ArchiveTable table;
    return table;
}

// The archive's file; refuses names that would leave the archive directory.
std::string ArchiveFile(const std::string& name) {
    Platform::ResolveUnder(AssetBundleManager::assetBundlePath, name, "asset bundle");
    return AssetBundleManager::assetBundlePath + "/" + name;
}

std::unique_ptr<Platform::Archive> ReadArchive(const std::string& name, const std::string& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw AssetBundleError("not found asset bundle. name=" + name + ",file=" + file);
    }
    const std::vector<uint8_t> encrypted = Platform::ReadAllBytes(file);
    std::optional<std::vector<uint8_t>> plain =
        Security::Cryptography::Decrypt(encrypted, AssetBundleManager::password, AssetBundleManager::salt);
    try {
        if (plain) {
            return Platform::Archive::Open(std::move(*plain), name);
        }
    } catch (const Platform::ArchiveError&) {
        // reported below as a failed load, the same as bytes that do not decrypt
    }
    throw AssetBundleError("load failed asset bundle. name=" + name + ",file=" + file);
}

void LogListing(const Platform::Archive& archive) {
    std::string listing = archive.Name() + "\n";
    for (const std::string& asset : archive.GetAllAssetNames()) {
        listing += "  " + asset + "\n";
    }
    AssetLog::Info(TAG, listing);
}

}  // namespace

Platform::Archive& AssetBundleManager::LoadAssetBundle(const std::string& name) {
    if (auto found = Table().find(name); found != Table().end()) {
        return *found->second;
    }
    const AssetLog::TimePoint start = AssetLog::Now();
    const std::string file = ArchiveFile(name);
    std::unique_ptr<Platform::Archive> archive = ReadArchive(name, file);
    Platform::Archive& opened = *archive;
    Table().emplace(name, std::move(archive));
    AssetLog::Elapsed("AssetBundleManager::LoadAssetBundle", "name=" + name, start);
    LogListing(opened);
    return opened;
}

std::shared_ptr<Platform::Asset> AssetBundleManager::LoadAsset(const std::string& archiveName,
                                                               const std::string& assetName,
                                                               Platform::AssetType type) {
    std::shared_ptr<Platform::Asset> asset = LoadAssetBundle(archiveName).LoadAsset(assetName, type);
    if (!asset) {
        throw AssetBundleError("fail load asset. assetBundle=" + archiveName + ",asset=" + assetName);
    }
    if (type == Platform::AssetType::Sprite) {
        const auto& sprite = static_cast<const Platform::SpriteAsset&>(*asset);
        if (sprite.format != "png") {
            AssetLog::Warning(TAG, "unsupport texture format. format=" + sprite.format +
                                       ",assetBundle=" + archiveName + ",assetName=" + assetName);
        }
    }
    return asset;
}

bool AssetBundleManager::Contains(const std::string& archiveName, const std::string& assetName) {
    return LoadAssetBundle(archiveName).Contains(assetName);
}

bool AssetBundleManager::UnloadAssetBundle(const std::optional<std::string>& name,
                                           bool unloadAllLoadedObjects) {
    ArchiveTable& table = Table();
    if (!name) {
        for (auto& [archiveName, archive] : table) {
            archive->Unload(unloadAllLoadedObjects);
        }
        table.clear();
        return true;
    }
    auto found = table.find(*name);
    if (found == table.end()) {
        return false;
    }
    found->second->Unload(unloadAllLoadedObjects);
    table.erase(found);
    return true;
}

const AssetBundleManager::ArchiveTable& AssetBundleManager::LoadedAssetBundles() {
    return Table();
}

}  // namespace Quenbrook

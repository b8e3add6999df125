// Opening, serving and closing the encrypted archives.
#include "assets/AssetBundleManager.h"

#include <filesystem>
#include <fstream>
#include <span>

#include "assets/AssetLog.h"
#include "data/Cryptography.h"
#include "platform/archive/SafeRelativePath.h"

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

// The whole file in one read into a buffer that is not zeroed first: archives are megabytes, and
// growing or clearing a buffer costs a good part of what the cipher does.
struct FileBytes {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
    std::span<const uint8_t> Span() const { return {data.get(), size}; }
};

FileBytes ReadWhole(const std::string& name, const std::string& file) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    FileBytes bytes{std::unique_ptr<uint8_t[]>(new uint8_t[error ? 1 : size]), error ? 0 : size};
    if (error || !in ||
        !in.read(reinterpret_cast<char*>(bytes.data.get()), static_cast<std::streamsize>(size))) {
        throw AssetBundleError("load failed asset bundle. name=" + name + ",file=" + file + " (cannot read)");
    }
    return bytes;
}

std::unique_ptr<Platform::Archive> ReadArchive(const std::string& name, const std::string& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw AssetBundleError("not found asset bundle. name=" + name + ",file=" + file);
    }
    std::optional<std::vector<uint8_t>> plain = Security::Cryptography::Decrypt(
        ReadWhole(name, file).Span(), AssetBundleManager::password, AssetBundleManager::salt);
    try {
        if (plain) {
            return Platform::Archive::Open(std::move(*plain), name);
        }
    } catch (const Platform::ArchiveError& reason) {
        // The container's reason goes to the log; the error is the same as for bytes that do not decrypt.
        AssetLog::Warning(TAG, reason.what());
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

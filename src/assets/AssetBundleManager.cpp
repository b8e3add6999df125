// Opening, serving and closing the encrypted archives.
#include "assets/AssetBundleManager.h"

#include <filesystem>
#include <span>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "assets/AssetLog.h"
#include "data/Cryptography.h"
#include "platform/archive/SafeRelativePath.h"

namespace Quenbrook {
namespace {

// Serves assets from encrypted archives that are opened on first use and then stay in one shared
// table. A request looks in the table first; on a miss the name is checked, the file is mapped and
// decrypted, and the plain bytes are opened as an archive and stored under that name. LoadAsset
// and Contains both go through LoadAssetBundle, so either may open an archive as a side effect. An
// archive leaves the table only through UnloadAssetBundle.
constexpr std::string_view TAG = "AssetBundleManager";

// The table owns the archives through unique pointers, so a reference handed out stays valid while
// others are opened and ends when its own entry is erased.
AssetBundleManager::ArchiveTable& Table() {
    static AssetBundleManager::ArchiveTable table;
    return table;
}

// The archive's file; refuses names that would leave the archive directory.
std::string ArchiveFile(const std::string& name) {
    // Called only for its check: a name that is refused throws here, before any file is touched.
    Platform::ResolveUnder(AssetBundleManager::assetBundlePath, name, "asset bundle");
    return AssetBundleManager::assetBundlePath + "/" + name;
}

// The file mapped into memory for the cipher to read: archives are megabytes, and copying them into a
// fresh buffer first costs a good part of what the cipher does.
class MappedFile {
  public:
    MappedFile(const std::string& name, const std::string& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        // fstat may fail after open succeeded, so the descriptor is closed before throwing; the
        // destructor does not run for a constructor that throws.
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            if (fd >= 0) {
                ::close(fd);
            }
            throw AssetBundleError("load failed asset bundle. name=" + name + ",file=" + file +
                                   " (cannot read)");
        }
        size_ = static_cast<size_t>(info.st_size);
        // mmap rejects a length of zero, so an empty file is held as a null pointer with size 0
        // and gives an empty span. The mapping outlives the descriptor, which can be closed at
        // once.
        void* data = size_ == 0 ? nullptr : ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        // mmap reports failure with MAP_FAILED, which is not null, so a null check would miss it.
        if (data == MAP_FAILED) {
            throw AssetBundleError("load failed asset bundle. name=" + name + ",file=" + file +
                                   " (cannot read)");
        }
        data_ = static_cast<const uint8_t*>(data);
    }
    ~MappedFile() {
        if (data_ != nullptr) {
            ::munmap(const_cast<uint8_t*>(data_), size_);
        }
    }
    // A copy would unmap the same pages a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The span points into the mapping and must not be used after this object is gone.
    std::span<const uint8_t> Span() const { return {data_, size_}; }

  private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

std::unique_ptr<Platform::Archive> ReadArchive(const std::string& name, const std::string& file) {
    std::error_code error;
    // With the error code overload a file that cannot be examined does not throw here; like a
    // missing file or a directory, it is reported as not found.
    if (!std::filesystem::is_regular_file(file, error)) {
        throw AssetBundleError("not found asset bundle. name=" + name + ",file=" + file);
    }
    // The temporary mapping lives until the end of this full statement, which covers the whole
    // Decrypt call. The result is a vector of its own, so nothing refers to the mapping
    // afterwards.
    std::optional<std::vector<uint8_t>> plain = Security::Cryptography::Decrypt(
        MappedFile(name, file).Span(), AssetBundleManager::password, AssetBundleManager::salt);
    try {
        // No value means decryption failed; that case skips the open and reaches the same throw as
        // a container that does not open.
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
    // An open archive is returned without looking at the disk, so a file replaced meanwhile is
    // read only after the archive has been unloaded.
    if (auto found = Table().find(name); found != Table().end()) {
        return *found->second;
    }
    const AssetLog::TimePoint start = AssetLog::Now();
    const std::string file = ArchiveFile(name);
    std::unique_ptr<Platform::Archive> archive = ReadArchive(name, file);
    // Taken before the move, which leaves the local pointer null. Since ReadArchive throws on
    // failure, a failed archive never enters the table and the next call tries again.
    Platform::Archive& opened = *archive;
    Table().emplace(name, std::move(archive));
    AssetLog::ElapsedTime("AssetBundleManager::LoadAssetBundle", "name=" + name, start);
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
    // Another format is only logged; the asset is still returned. The cast relies on the archive
    // having been asked for the Sprite type.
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
    // Unload must run before erase, which destroys the archive and ends every reference
    // LoadAssetBundle gave out for it.
    found->second->Unload(unloadAllLoadedObjects);
    table.erase(found);
    return true;
}

const AssetBundleManager::ArchiveTable& AssetBundleManager::LoadedAssetBundles() {
    return Table();
}

}  // namespace Quenbrook

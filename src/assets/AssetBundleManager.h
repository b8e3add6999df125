// Opens the encrypted archives by name, keeps them open, hands out their assets and copies the packaged ones.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/archive/Archive.h"
#include "platform/core/Routine.h"

namespace Quenbrook {

// A missing archive file, an archive that does not open, or an asset it does not hold.
class AssetBundleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One process-wide table of open archives; every operation is static. Main thread only.
class AssetBundleManager {
  public:
    using ArchiveTable = std::map<std::string, std::unique_ptr<Platform::Archive>>;

    // Directory of the archives: "/" until start-up sets it to AppConfig::assetBundlePath().
    static inline std::string assetBundlePath = "/";
    // Archive cipher settings; empty until start-up sets them from AppConfig.
    static inline std::string password;
    static inline std::string salt;

    // The open archive of that name: from the table, or read from assetBundlePath + "/" + name,
    // decrypted and opened (once). Throws AssetBundleError "not found asset bundle. name={0},file={1}"
    // or "load failed asset bundle. name={0},file={1}", and std::invalid_argument for a name that
    // is no safe relative path (absolute, "..", a backslash or a NUL).
    static Platform::Archive& LoadAssetBundle(const std::string& name);

    // The asset of type T (a Platform::SpriteAsset, TextAsset, AudioClipAsset, TemplateAsset or
    // MaterialAsset); throws AssetBundleError "fail load asset. assetBundle={0},asset={1}" when the
    // archive has none.
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& archiveName, const std::string& assetName) {
        return std::static_pointer_cast<T>(LoadAsset(archiveName, assetName, T::TYPE));
    }
    static std::shared_ptr<Platform::Asset> LoadAsset(const std::string& archiveName,
                                                      const std::string& assetName, Platform::AssetType type);

    // Opens the archive when it is not open (it stays open) and tells whether it holds the asset.
    static bool Contains(const std::string& archiveName, const std::string& assetName);

    // Closes one archive (false when it is not open) or, with no name, every archive (always true).
    // With `unloadAllLoadedObjects` the assets already taken from it are released as well.
    static bool UnloadAssetBundle(const std::optional<std::string>& name, bool unloadAllLoadedObjects);

    static const ArchiveTable& LoadedAssetBundles();

    // What CopyPackagedArchive did with one name.
    enum class PackagedCopy { Copied, Kept, Missing };

    // Copies one packaged archive (PackagedDataPath()/"Android"/name) to assetBundlePath/name, still
    // encrypted and through a temporary file, and logs "copy file : from={0},to={1}" with the time taken.
    // An existing copy is kept unless `isOverride`; a missing packaged file is warned about and skipped.
    // Throws std::invalid_argument for a name that is no safe relative path.
    static PackagedCopy CopyPackagedArchive(const std::string& name, bool isOverride);

    // Copies each packaged archive (PackagedDataPath()/"Android"/name) to assetBundlePath/name, one name
    // per frame, still encrypted; an existing copy is kept unless `isOverride`. Calls `callback` (when
    // given) after the last name. The caller starts the routine.
    static Platform::Routine InitializeStreamingAsset(std::vector<std::string> files,
                                                      std::function<void()> callback, bool isOverride);
};

}  // namespace Quenbrook

// Naming archives and assets from ids, and loading and releasing through the archive table.
#include "assets/AssetLoader.h"

#include <algorithm>
#include <cctype>

namespace Quenbrook {

// Turns content ids into an archive name and an asset name, by the installed rules or the
// defaults, and loads through the shared archive table. Load notes each archive name in
// loadedAssetBundle, and the Unload methods use the same rule or that list to close archives
// again. The default archive name is fixed at construction from the class name.
AssetLoader::AssetLoader(std::string_view className) : assetBundleName(DefaultAssetBundleName(className)) {
}

std::string AssetLoader::DefaultAssetBundleName(std::string_view className) {
    std::string name(className);
    constexpr std::string_view WORD = "AssetLoader";
    if (const size_t at = name.find(WORD); at != std::string::npos) {
        name.erase(at, WORD.size());
    }
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::string AssetLoader::AssetBundleName(const Ids& ids) const {
    return AssetBundleNameDelegate ? AssetBundleNameDelegate(ids) : assetBundleName;
}

std::string AssetLoader::AssetName(const Ids& ids) const {
    if (AssetNameDelegate) {
        return AssetNameDelegate(ids);
    }
    std::string joined;
    // The ids "1", "02", "3" give "1-02-3"; an empty list gives an empty name.
    for (size_t i = 0; i < ids.size(); ++i) {
        joined += (i == 0 ? "" : "-") + ids[i];
    }
    return joined;
}

std::shared_ptr<Platform::Asset> AssetLoader::Load(const Ids& ids, Platform::AssetType type) {
    const std::string archive = AssetBundleName(ids);
    const std::string asset = AssetName(ids);
    // Noted before loading, so an archive that opens but lacks the asset is still closed by
    // Unload().
    if (std::find(loadedAssetBundle.begin(), loadedAssetBundle.end(), archive) == loadedAssetBundle.end()) {
        loadedAssetBundle.push_back(archive);
    }
    return AssetBundleManager::LoadAsset(archive, asset, type);
}

void AssetLoader::Unload(const Ids& ids) {
    const std::string archive = AssetBundleName(ids);
    AssetBundleManager::UnloadAssetBundle(archive, false);
    std::erase(loadedAssetBundle, archive);
}

void AssetLoader::Unload() {
    for (const std::string& archive : loadedAssetBundle) {
        AssetBundleManager::UnloadAssetBundle(archive, false);
    }
    loadedAssetBundle.clear();
}

}  // namespace Quenbrook

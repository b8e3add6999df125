// The base of the typed loaders: turns content ids into an archive and an asset name, and remembers what it
// opened.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AssetBundleManager.h"

namespace Quenbrook {

class AssetLoader {
  public:
    using Ids = std::vector<std::string>;
    // A naming rule: content ids in, a name out. May throw (a malformed number in an id).
    using NameRule = std::function<std::string(const Ids& ids)>;

    // `className` gives the default archive name: the class name without "AssetLoader", lower-cased
    // ("BGMAssetLoader" -> "bgm"; "BackgroundImpl" -> "backgroundimpl").
    explicit AssetLoader(std::string_view className);
    virtual ~AssetLoader() = default;
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    static std::string DefaultAssetBundleName(std::string_view className);

    std::string assetBundleName;
    // The archive-name rule; empty means the default: assetBundleName whatever the ids.
    NameRule AssetBundleNameDelegate;
    // The asset-name rule; empty means the default: one id unchanged, several joined with "-".
    NameRule AssetNameDelegate;
    // Archives this loader opened, each once, in the order first opened.
    std::vector<std::string> loadedAssetBundle;

    std::string AssetBundleName(const std::string& id) const { return AssetBundleName(Ids{id}); }
    std::string AssetBundleName(const Ids& ids) const;
    std::string AssetName(const std::string& id) const { return AssetName(Ids{id}); }
    std::string AssetName(const Ids& ids) const;

    template <class T>
    std::shared_ptr<T> Load(const std::string& id) {
        return Load<T>(Ids{id});
    }
    template <class T>
    std::shared_ptr<T> Load(const Ids& ids) {
        return std::static_pointer_cast<T>(Load(ids, T::TYPE));
    }
    std::shared_ptr<Platform::Asset> Load(const Ids& ids, Platform::AssetType type);

    // Closes the archive the rule gives for these ids; assets already loaded stay alive.
    void Unload(const std::string& id) { Unload(Ids{id}); }
    void Unload(const Ids& ids);
    // Closes every archive this loader opened and forgets them.
    void Unload();
};

}  // namespace Quenbrook

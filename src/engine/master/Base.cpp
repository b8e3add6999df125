// Master-data loading through the replaceable id rules and the text-asset source.
#include "engine/master/Base.h"

#include <algorithm>

#include "app/localization/TableText.h"
#include "app/localization/TextAssets.h"
#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine::MasterEx {

// Loads a text asset named by ids and parses it into rows. Both Load overloads fetch the text
// through LoadText, which also lists the archive for unloading, and both refuse an empty result,
// so callers get at least one row. The default parser can be replaced through DataParser.
Base::Base(std::string_view className)
    : AssetLoader(className), DataParser([](std::string_view text, std::string_view assetName) {
          return Util::ParseTSV(text, assetName);
      }) {
}

std::string Base::LoadText(const Ids& ids) {
    const std::string bundle = AssetBundleName(ids);
    const std::string asset = AssetName(ids);
    // Recorded like every loader's archives, so Unload() releases it.
    if (std::find(loadedAssetBundle.begin(), loadedAssetBundle.end(), bundle) == loadedAssetBundle.end()) {
        loadedAssetBundle.push_back(bundle);
    }
    // The archive is already listed at this point, so it stays listed even when the read fails.
    auto text = Text::TextAssets::Read(bundle, asset);
    if (!text)
        throw AssetBundleError("fail load asset. assetBundle=" + bundle + ",asset=" + asset);
    return std::move(*text);
}

Rows Base::Load(const Ids& ids) {
    const std::string asset = AssetName(ids);
    Rows rows = DataParser(LoadText(ids), asset);
    if (rows.empty())
        throw GeneralException("Master.Base::Load : no data. AssetName=" + asset);
    return rows;
}

Rows Base::Load(const Ids& ids, std::vector<size_t>& textLines) {
    const std::string asset = AssetName(ids);
    // Calls the script reader directly because DataParser has no way to return line numbers; a
    // replaced parser has no effect here.
    Rows rows = Util::ParseTSV(LoadText(ids), asset, textLines);
    if (rows.empty())
        throw GeneralException("Master.Base::Load : no data. AssetName=" + asset);
    return rows;
}

}  // namespace Quenbrook::NovelEngine::MasterEx

// The master-data loader base: ids -> archive and asset name -> text -> rows.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AssetLoader.h"
#include "engine/master/Util.h"

namespace Quenbrook::NovelEngine::MasterEx {

// The id rules (AssetBundleNameDelegate, AssetNameDelegate) are installed at start-up; without them the
// archive is named after the class and the asset name is the ids joined with "-".
class Base : public AssetLoader {
  public:
    using Parser = std::function<Rows(std::string_view text, std::string_view assetName)>;

    explicit Base(std::string_view className);

    // Turns the text into rows; the script reader.
    Parser DataParser;

    // The rows of the text asset named by `ids`. A missing asset raises AssetBundleError
    // "fail load asset. assetBundle=<archive>,asset=<asset>"; a text without rows raises GeneralException
    // "Master.Base::Load : no data. AssetName=<asset>".
    Rows Load(const Ids& ids);

    // As Load but always with the script reader, also giving each row's text line (from 0) for errors
    // that point into the file.
    Rows Load(const Ids& ids, std::vector<size_t>& textLines);

  protected:
    std::string LoadText(const Ids& ids);
};

}  // namespace Quenbrook::NovelEngine::MasterEx

// The goods table "goods": the items a player can hold, with a flag and a name per language.
#pragma once

#include <string>
#include <vector>

#include "app/localization/LanguageCode.h"

namespace Quenbrook::NovelEngine {

class Goods {
  public:
    // The flag of items obtained by sharing a post.
    static constexpr int FLAG_SNS_SHARE = 2;

    // An id not in the table raises ScriptDataException "not found goodsId. value=<id>".
    // The row without its key.
    static std::vector<std::string> GetData(const std::string& goodsId);
    // The name in `language`; ScriptDataException "not found lang Idx. lang=<language>" when the row has no
    // column for it.
    static std::string GetName(const std::string& goodsId, LanguageCode language);
    static int GetFlag(const std::string& goodsId);

    // Forgets the table, so the next use reads it again (tests).
    static void ResetTable();
};

}  // namespace Quenbrook::NovelEngine

// One chapter of a story master: its titles, unlock items, following chapter and prerequisites.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/localization/LanguageCode.h"
#include "engine/master/Util.h"

namespace Quenbrook::NovelEngine::MasterEx {

class StoryInfo {
  public:
    // Reads a story-master row: scenario id, file, unlock items, next conditions, prerequisites, after flag,
    // then one "header|title" (or "title") column per language. Raises ScriptDataException "no lang data. "
    // + the row joined by blanks for a row of exactly 6 columns, "invalid story data. columns=<n>,row=<row>"
    // for fewer, and "invalid number. value=<text>" for a malformed number.
    explicit StoryInfo(const Row& row);

    int storyId = 0;                     // the scenario id of the chapter (column 0)
    std::string conditions;              // "min/max/next|..." (column 3)
    std::string beforeIds;               // "charId/storyId/scenarioId|..." (column 4)
    std::vector<std::string> title;      // per language, in language-number order
    std::vector<std::string> header;     // per language; empty when the column has no "|"
    std::string file;                    // column 1, kept as written
    std::vector<std::string> openItems;  // goods ids that unlock the chapter, or ["none"]
    int afterFlag = 0;                   // column 5

    // The header and title in `lang`; a language without a column raises "not found lang. value=<name>".
    const std::string& Header(LanguageCode lang) const;
    const std::string& Title(LanguageCode lang) const;

    // True when the chapter needs no item ("none") or one of `items` is among its unlock items.
    bool IsOpen(const std::vector<std::string>& items) const;

    // The chapter that follows at intimacy `friendly`: the first condition with min = max = 0 or
    // min <= friendly <= max. None raises "scenario bad condition. friendly=<f>,condition=<conditions>".
    int Next(int friendly) const;

    // The chapters to have read first, each (charId, storyId, scenarioId); (0, 0, 0) means none.
    std::vector<std::array<int, 3>> Before() const;

  private:
    const std::string& PerLanguage(const std::vector<std::string>& values, LanguageCode lang) const;
};

}  // namespace Quenbrook::NovelEngine::MasterEx

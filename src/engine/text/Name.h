// The speaker-name table "name": display names of the script's speaker ids in every language.
#pragma once

#include <string>

#include "app/localization/LanguageCode.h"
#include "engine/master/IndexedRows.h"

namespace Quenbrook::NovelEngine {

class Name {
  public:
    // The speaker's name in `lang`: column (language index - 1) of its row, where column 0 is the id
    // itself (the Japanese name). A row without the language's column gives the Japanese name and logs
    // "unsupported language. textId={0},lang={1}"; an unknown id gives the id itself and logs
    // "not found textId. textId={0},lang={1}". The table is read on first use.
    static std::string GetText(const std::string& textId, LanguageCode lang);
    // Whether the table has a row for the speaker id (tools that refuse unknown speakers).
    static bool Contains(const std::string& textId);

    // Forgets the table so that the next lookup reads it again (tests, tools).
    static void Clear();

  private:
    static const Text::IndexedRows& MasterData();
};

}  // namespace Quenbrook::NovelEngine

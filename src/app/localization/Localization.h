// The registered languages (number, platform code, short and own name) and the interface-text table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/localization/LanguageCode.h"

namespace Quenbrook {

class Localization {
  public:
    struct LocalizationItem {
        LanguageCode language;
        std::string shortName;  // "jpn", "eng", "spa"
        std::string localName;  // the language's own name, "日本語"
    };

    // Number of registered languages; language numbers run from 1 to Count().
    static int Count();

    // Sets the entry at `index` (replacing it if present). An index below 1 or above Count() + 1 raises
    // ScriptDataException "invalid language index. value = <index>".
    static void AddLanguage(int index, LanguageCode lang, std::string shortName, std::string localName);
    static void RemoveLanguage(int index);

    // The language of number `index`; an unregistered number raises "invalid language index. value=<index>".
    static LanguageCode IndexToLang(int index);
    // The number of the first registered entry with `lang`; 1 (Japanese) for a language not registered.
    static int LangToIndex(LanguageCode lang);
    // The short name of the first entry with `lang`; nothing when it is not registered.
    static std::optional<std::string> LangToShort(LanguageCode lang);

    // Loads the table "localize_text" of the archive "data" once per process (an absent asset leaves it
    // empty for good) and returns the number of keys. A row whose element count is not Count() + 1 raises
    // "invalid localize text data. line=<i>, items=<n>" (i counted from 0) and keeps the rows before it.
    static int LoadTextData();

    // The text of key `id` in the game's language (the device's, unless Application overrides it).
    static const std::string& GetText(const std::string& id);
    // The text of key `id` in `lang` (Japanese for a language not registered); a missing key raises
    // ScriptDataException "not found text. id=<id>,lang=<language name>".
    static const std::string& GetText(const std::string& id, LanguageCode lang);

    // Parses table text into `table` as LoadTextData does (used by it, and by tools that check content).
    static void ParseTextData(std::string_view text,
                              std::unordered_map<std::string, std::vector<std::string>>& table);

    // Forgets the loaded text table so the next lookup reads it again (tests, language packs).
    static void ClearTextData();
    // Forgets every registered language (tests).
    static void ClearLanguages();

  private:
    static std::vector<std::pair<int, LocalizationItem>>& Items();
};

}  // namespace Quenbrook

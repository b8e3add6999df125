// Language registry and interface-text lookups.
#include "app/localization/Localization.h"

#include <algorithm>

#include "app/localization/TableText.h"
#include "app/localization/TextAssets.h"
#include "assets/Application.h"
#include "platform/core/Errors.h"

namespace Quenbrook {
namespace {

// Holds two process-wide stores, the language registry and the interface-text table, and combines
// them to look up texts. GetText loads the table on first use, finds the row by its key and takes
// the column numbered by LangToIndex: column 0 is the key, column n the text of language n.
// Languages therefore have to be registered before the table is read, because ParseTextData checks
// each row's width against Count().
constexpr const char* TEXT_BUNDLE = "data";
constexpr const char* TEXT_ASSET = "localize_text";

struct TextTable {
    bool loaded = false;
    std::unordered_map<std::string, std::vector<std::string>> rows;
};

TextTable& Table() {
    static TextTable table;
    return table;
}

}  // namespace

std::vector<std::pair<int, Localization::LocalizationItem>>& Localization::Items() {
    static std::vector<std::pair<int, LocalizationItem>> items;
    return items;
}

int Localization::Count() {
    return static_cast<int>(Items().size());
}

void Localization::AddLanguage(int index, LanguageCode lang, std::string shortName, std::string localName) {
    // With languages 1 and 2 registered, index 3 appends and 4 throws, so adding alone leaves no
    // gap in the numbers.
    if (index < 1 || index > Count() + 1) {
        throw ScriptDataException("invalid language index. value = " + std::to_string(index));
    }
    LocalizationItem item{lang, std::move(shortName), std::move(localName)};
    auto& items = Items();
    const auto it = std::find_if(items.begin(), items.end(), [&](const auto& e) { return e.first == index; });
    if (it != items.end()) {
        it->second = std::move(item);
    } else {
        items.emplace_back(index, std::move(item));
    }
}

// The remaining languages keep their numbers; an unregistered index changes nothing.
void Localization::RemoveLanguage(int index) {
    auto& items = Items();
    items.erase(std::remove_if(items.begin(), items.end(), [&](const auto& e) { return e.first == index; }),
                items.end());
}

LanguageCode Localization::IndexToLang(int index) {
    for (const auto& [number, item] : Items()) {
        if (number == index)
            return item.language;
    }
    throw ScriptDataException("invalid language index. value=" + std::to_string(index));
}

int Localization::LangToIndex(LanguageCode lang) {
    for (const auto& [number, item] : Items()) {
        if (item.language == lang)
            return number;
    }
    return 1;
}

std::optional<std::string> Localization::LangToShort(LanguageCode lang) {
    for (const auto& [number, item] : Items()) {
        if (item.language == lang)
            return item.shortName;
    }
    return std::nullopt;
}

void Localization::ParseTextData(std::string_view text,
                                 std::unordered_map<std::string, std::vector<std::string>>& table) {
    const auto lines = Text::SplitLines(Text::WithoutBom(text));
    // The key plus one text per language: three languages need four fields in each row.
    const size_t expected = static_cast<size_t>(Count()) + 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // Files saved with Windows line ends would otherwise carry a carriage return in the last text.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        // Decoding comes before splitting, so a tab in the decoded text separates fields too.
        auto row = Text::DecodeAndSplit(line, TEXT_ASSET, i);
        if (row.size() != expected) {
            throw ScriptDataException("invalid localize text data. line=" + std::to_string(i) +
                                      ", items=" + std::to_string(row.size()));
        }
        // Copied before the row is moved into the table, since both the insertion and the
        // duplicate message need the key.
        const std::string key = row[0];
        if (!table.emplace(key, std::move(row)).second) {
            throw ScriptDataException("duplicate localize text key. line=" + std::to_string(i) +
                                      ", id=" + key);
        }
    }
}

int Localization::LoadTextData() {
    TextTable& table = Table();
    if (table.loaded)
        return static_cast<int>(table.rows.size());
    // An archive that cannot be opened throws here and leaves the table unread, so a later lookup retries.
    const auto text = Text::TextAssets::Read(TEXT_BUNDLE, TEXT_ASSET);
    // Set before parsing: if a bad row throws, later calls use the rows stored before it. Parsing
    // again would report those rows as duplicates.
    table.loaded = true;
    if (!text)
        return 0;
    ParseTextData(*text, table.rows);
    return static_cast<int>(table.rows.size());
}

const std::string& Localization::GetText(const std::string& id) {
    return GetText(id, Application::systemLanguage());
}

const std::string& Localization::GetText(const std::string& id, LanguageCode lang) {
    LoadTextData();
    const auto& rows = Table().rows;
    const auto it = rows.find(id);
    const size_t column = static_cast<size_t>(LangToIndex(lang));
    // A language registered after the table was read has no column; that is a missing text too.
    if (it == rows.end() || column >= it->second.size()) {
        throw ScriptDataException("not found text. id=" + id + ",lang=" + LanguageName(lang));
    }
    // The reference points into the table and holds until ClearTextData drops the rows.
    return it->second[column];
}

void Localization::ClearTextData() {
    Table() = TextTable{};
}

// Leaves the text table alone; rows already read keep the columns they were loaded with.
void Localization::ClearLanguages() {
    Items().clear();
}

}  // namespace Quenbrook

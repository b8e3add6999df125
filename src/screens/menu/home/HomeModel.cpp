// The home screen's tables and greeting rules.
#include "screens/menu/home/HomeModel.h"

#include <cstdio>
#include <memory>

#include "app/localization/Localization.h"
#include "data/UserData.h"
#include "engine/ScriptLine.h"
#include "engine/master/Loader.h"
#include "platform/core/Log.h"

namespace {

using Quenbrook::LanguageCode;
using Quenbrook::Text::IndexedRows;
namespace Data = Quenbrook::NovelEngine::Data;

// Loads three keyed tables on first use, keeps them in one shared cache, and answers the
// greeting's lookups from them. An hour becomes a band, and band and character become a text id
// that keys both the figure table and the message table. Column 1 of the message row in turn keys
// the name table. A missing row gives the id itself or the fallback figure instead of an error.
struct Tables {
    std::unique_ptr<IndexedRows> character;
    std::unique_ptr<IndexedRows> text;
    std::unique_ptr<IndexedRows> name;
};

Tables& Cache() {
    static Tables tables;
    return tables;
}

// The slot is filled once and `table` is ignored afterwards, so each slot must be paired with one
// table name.
const IndexedRows& Loaded(std::unique_ptr<IndexedRows>& slot, const char* table) {
    if (!slot) {
        slot = std::make_unique<IndexedRows>(Quenbrook::Text::Loader::IndexedTab("data", table, 0));
    }
    return *slot;
}

// Column `column` of the row, or `fallback` of it when the row is too short for the language.
const std::string& LanguageColumn(const IndexedRows::Row& row, size_t column, size_t fallback) {
    // The fallback column is read without a size check, so the caller must know it exists;
    // MessageText ensures this by asking MessageRow for three columns.
    return column < row.size() ? row[column] : row[fallback];
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a player's name that itself contains
    // "#name#" is not replaced again without end. `from` must not be empty, because an empty
    // string matches everywhere.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The message row of `textId` when it has at least `columns` columns; else null, and the log says so.
const IndexedRows::Row* MessageRow(const std::string& textId, LanguageCode lang, size_t columns) {
    const IndexedRows::Row* message = HomeModel::textMasterData().Find(textId);
    if (!message || message->size() < columns) {
        Quenbrook::Platform::Log::Info(Quenbrook::NovelEngine::Format(
            "not found home_textId. textId={0},lang={1}", {textId, Quenbrook::LanguageName(lang)}));
        return nullptr;
    }
    return message;
}

}  // namespace

const IndexedRows& HomeModel::characterMasterData() {
    return Loaded(Cache().character, CHARACTER_TABLE);
}

const IndexedRows& HomeModel::textMasterData() {
    return Loaded(Cache().text, TEXT_TABLE);
}

const IndexedRows& HomeModel::nameMasterData() {
    return Loaded(Cache().name, NAME_TABLE);
}

void HomeModel::ResetTables() {
    // The old tables are destroyed here, so references and row pointers taken from them earlier
    // must not be used afterwards.
    Cache() = Tables{};
}

int HomeModel::TimeBand(int hour) {
    for (const auto& [lastHour, band] : hourTextIds) {
        // The map runs in ascending order, so the first match is the nearest band end: hour 9
        // passes 2, 5 and 8, stops at 11 and gives band 4.
        if (lastHour >= hour) {
            return band;
        }
    }
    return 0;
}

std::string HomeModel::TextId(int charId, int band) {
    char id[32];
    // Zero padding makes the key match the table's form: character 3 in band 4 gives "0003-0004".
    std::snprintf(id, sizeof id, "%04d-%04d", charId, band);
    return id;
}

HomeModel::Figure HomeModel::CharacterRow(const std::string& textId) {
    const IndexedRows::Row* row = characterMasterData().Find(textId);
    if (!row || row->size() < 2) {
        Quenbrook::Platform::Log::Info("not found home_characterdata. textId=" + textId);
        return {FALLBACK_IMAGE, ""};
    }
    return {(*row)[1], row->size() > 2 ? (*row)[2] : std::string()};
}

std::string HomeModel::NameText(const std::string& textId, LanguageCode lang) {
    const IndexedRows::Row* message = MessageRow(textId, lang, 2);
    if (!message) {
        return textId;
    }
    const std::string& nameId = (*message)[1];
    const IndexedRows::Row* name = nameMasterData().Find(nameId);
    if (!name) {
        return nameId;
    }
    const size_t index = size_t(Quenbrook::Localization::LangToIndex(lang));
    // Names start at column 0 and message texts at column 2, so the same language index is shifted
    // differently: index 2 reads column 1 here and column 3 in MessageText.
    return LanguageColumn(*name, index - 1, 0);
}

std::string HomeModel::MessageText(const std::string& textId, LanguageCode lang) {
    const IndexedRows::Row* message = MessageRow(textId, lang, 3);
    if (!message) {
        return textId;
    }
    const size_t index = size_t(Quenbrook::Localization::LangToIndex(lang));
    std::string text = LanguageColumn(*message, index + 1, 2);
    // The replacement works on a copy, so the cached row keeps its placeholder and a name changed
    // later appears at the next call.
    ReplaceAll(text, "#name#", UserData::global.userName);
    return text;
}

bool HomeModel::IsPrologueComplete() {
    const Data::CharacterSlotData* prologue = UserData::game.character.Find(0);
    if (!prologue) {
        return false;
    }
    const Data::StoryData* story = prologue->story.Find(1);
    const Data::ScenarioData* scenario = story ? story->scenario.Find(1) : nullptr;
    return scenario && scenario->status == Data::ScenarioProgress::COMPLETE;
}

// Speaker names from the table "name" of the archive "data".
#include "engine/text/Name.h"

#include <memory>

#include "app/localization/Localization.h"
#include "engine/ScriptLine.h"
#include "engine/master/Loader.h"
#include "platform/core/Log.h"

namespace Quenbrook::NovelEngine {

namespace {

// Looks up speaker names in a table that is loaded on first use and held in one function-local
// static until Clear drops it, which also ends the life of references from MasterData.
std::unique_ptr<Text::IndexedRows>& Table() {
    static std::unique_ptr<Text::IndexedRows> table;
    return table;
}

}  // namespace

const Text::IndexedRows& Name::MasterData() {
    if (!Table()) {
        Table() = std::make_unique<Text::IndexedRows>(Text::Loader::IndexedTab("data", "name", 0));
    }
    return *Table();
}

std::string Name::GetText(const std::string& textId, LanguageCode lang) {
    const std::string langText = LanguageName(lang);
    const Text::IndexedRows::Row* row = MasterData().Find(textId);
    if (row == nullptr) {
        Platform::Log::Error(Format("not found textId. textId={0},lang={1}", {textId, langText}));
        return textId;
    }
    size_t index = static_cast<size_t>(Localization::LangToIndex(lang));
    // The index counts from 1 and the column is index - 1, so a row of two columns serves indexes
    // 1 and 2; index 3 falls back to 1, which is column 0.
    if (row->size() < index) {
        Platform::Log::Error(Format("unsupported language. textId={0},lang={1}", {textId, langText}));
        index = 1;
    }
    return (*row)[index - 1];
}

bool Name::Contains(const std::string& textId) {
    return MasterData().Contains(textId);
}

void Name::Clear() {
    Table().reset();
}

}  // namespace Quenbrook::NovelEngine

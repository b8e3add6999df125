// Story-master rows and the chapter questions the chapter screens ask of them.
#include "engine/master/StoryInfo.h"

#include <algorithm>

#include "app/localization/Localization.h"
#include "app/localization/TableText.h"
#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine::MasterEx {
namespace {

// Parses one story-master row and answers questions about it. The constructor reads the fixed
// columns before this index and takes each column from it on as one language's header and title.
// The open items are split at once, but conditions and earlier ids stay as text, so errors in them
// appear only when Next or Before is called.
constexpr size_t FIRST_LANGUAGE_COLUMN = 6;

// Splits "a/b/c" into exactly three ints; `what` names the kind of entry for the error.
std::array<int, 3> ThreeInts(const std::string& entry, const char* what) {
    const Row parts = Text::Split(entry, '/');
    // An entry with more or fewer than three parts is rejected whole, never padded or cut.
    if (parts.size() != 3)
        throw ScriptDataException(std::string("invalid ") + what + ". value=" + entry);
    return {Util::ParseInt(parts[0]), Util::ParseInt(parts[1]), Util::ParseInt(parts[2])};
}

}  // namespace

StoryInfo::StoryInfo(const Row& row) {
    // Guards the reads of columns 0 to 5 below; a row of exactly six passes here and fails next
    // for lack of a language.
    if (row.size() < FIRST_LANGUAGE_COLUMN) {
        throw ScriptDataException("invalid story data. columns=" + std::to_string(row.size()) +
                                  ",row=" + Text::Join(row, " "));
    }
    // This is the column Story::Get matches against its scenarioId.
    storyId = Util::ParseInt(row[0]);
    file = row[1];
    openItems = Text::Split(row[2], '|');
    conditions = row[3];
    beforeIds = row[4];
    if (row.size() == FIRST_LANGUAGE_COLUMN)
        throw ScriptDataException("no lang data. " + Text::Join(row, " "));
    for (size_t i = FIRST_LANGUAGE_COLUMN; i < row.size(); ++i) {
        Row parts = Text::Split(row[i], '|');
        // Both lists grow by one per column, which keeps them parallel: "A|B" gives header "A" and
        // title "B", while a plain "B" gets an empty header.
        if (parts.size() == 1) {
            header.emplace_back();
            title.push_back(std::move(parts[0]));
        } else {
            header.push_back(std::move(parts[0]));
            title.push_back(std::move(parts[1]));
        }
    }
    afterFlag = Util::ParseInt(row[5]);
}

const std::string& StoryInfo::PerLanguage(const std::vector<std::string>& values, LanguageCode lang) const {
    const int index = Localization::LangToIndex(lang);
    // Language indexes count from 1 here, so index 1 reads the first language column and 0 or less
    // is refused.
    if (index < 1 || static_cast<size_t>(index) > values.size()) {
        throw ScriptDataException("not found lang. value=" + LanguageName(lang));
    }
    return values[static_cast<size_t>(index) - 1];
}

const std::string& StoryInfo::Header(LanguageCode lang) const {
    return PerLanguage(header, lang);
}

const std::string& StoryInfo::Title(LanguageCode lang) const {
    return PerLanguage(title, lang);
}

bool StoryInfo::IsOpen(const std::vector<std::string>& items) const {
    // "none" opens the chapter only when it stands alone; otherwise holding one of the listed
    // items is enough.
    if (openItems.size() == 1 && openItems[0] == "none")
        return true;
    return std::any_of(items.begin(), items.end(), [&](const std::string& item) {
        return std::find(openItems.begin(), openItems.end(), item) != openItems.end();
    });
}

int StoryInfo::Next(int friendly) const {
    for (const std::string& entry : Text::Split(conditions, '|')) {
        const auto [min, max, next] = ThreeInts(entry, "story condition");
        // The first match wins: with "1/50/3|51/100/4" a value of 60 gives 4. Bounds are
        // inclusive, and 0/0 accepts every value, so entries after it are never reached.
        if ((min == 0 && max == 0) || (min <= friendly && friendly <= max))
            return next;
    }
    throw ScriptDataException("scenario bad condition. friendly=" + std::to_string(friendly) +
                              ",condition=" + conditions);
}

std::vector<std::array<int, 3>> StoryInfo::Before() const {
    std::vector<std::array<int, 3>> entries;
    for (const std::string& entry : Text::Split(beforeIds, '|'))
        entries.push_back(ThreeInts(entry, "story before id"));
    return entries;
}

}  // namespace Quenbrook::NovelEngine::MasterEx

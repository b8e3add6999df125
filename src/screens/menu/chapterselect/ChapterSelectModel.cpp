// The chapters of a story and a chapter's lock rule.
#include "screens/menu/chapterselect/ChapterSelectModel.h"

#include <array>
#include <set>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/layer/Goods.h"
#include "engine/layer/Master.h"
#include "engine/master/Story.h"
#include "engine/master/Util.h"
#include "platform/core/Errors.h"

namespace {

namespace Data = Quenbrook::NovelEngine::Data;
using Quenbrook::NovelEngine::Goods;
using Quenbrook::NovelEngine::MasterEx::Story;
using Quenbrook::NovelEngine::MasterEx::StoryInfo;

// Reads a story's chapters from the master rows and decides whether a chapter may be opened and,
// if not, why. getChapterList parses and checks the ids, then fetches each chapter.
// getScenarioStatus weighs saved progress, open items, earlier chapters and the friendly value in
// that order, and the first test that settles the matter gives the status. The character and the
// free-mode switch are static, so they hold across instances.
bool AnyField(const std::array<int, 3>& entry) {
    return entry[0] != 0 || entry[1] != 0 || entry[2] != 0;
}

bool NeedsNoItem(const StoryInfo& chapter) {
    // "none" must stand alone; an empty list does not count as needing nothing.
    return chapter.openItems.size() == 1 && chapter.openItems.front() == "none";
}

int ScenarioIdOf(const std::string& column, int charId, int storyId) {
    try {
        return Quenbrook::NovelEngine::MasterEx::Util::ParseInt(column);
    } catch (const Quenbrook::ScriptDataException& error) {
        // Adds the story's asset name, so that the error tells which table holds the bad id.
        throw Quenbrook::ScriptDataException(Story::AssetName(charId, storyId) + ": invalid scenario id. " +
                                             error.what());
    }
}

}  // namespace

ChapterSelectModel::ChapterSelectModel() {
    // Zero counts as not chosen; a value set before construction is kept.
    if (charId == 0) {
        charId = 1;
    }
    if (storyId == 0) {
        storyId = 1;
    }
}

ChapterSelectModel::ChapterList ChapterSelectModel::getChapterList(int story) {
    ChapterList list;
    std::set<int> seen;
    for (const Quenbrook::NovelEngine::Master::Row& row :
         Quenbrook::NovelEngine::Master::LoadStory(charId, story)) {
        const int scenarioId = ScenarioIdOf(row.front(), charId, story);
        // Tested before the free-mode filter, so a duplicate is reported even when its chapter
        // would be left out.
        if (!seen.insert(scenarioId).second) {
            throw Quenbrook::ScriptDataException(Story::AssetName(charId, story) +
                                                 ": scenario id listed twice. scenarioId=" + row.front());
        }
        StoryInfo chapter = Story::Get(charId, story, scenarioId);
        if (isFree && !NeedsNoItem(chapter)) {
            continue;
        }
        list.emplace_back(scenarioId, std::move(chapter));
    }
    return list;
}

bool ChapterSelectModel::PassesOpenItems(const StoryInfo& chapter) {
    if (NeedsNoItem(chapter)) {
        return true;
    }
    const std::vector<std::string>& items = chapter.openItems;
    for (const std::string& item : items) {
        if (UserData::global.goods.Contains(item)) {
            return true;
        }
    }
    // Reached when no listed item is owned. One item without the share flag is enough to pass, so
    // what fails is a list made wholly of share items, or an empty one.
    for (const std::string& item : items) {
        if (Goods::GetFlag(item) != Goods::FLAG_SNS_SHARE) {
            return true;
        }
    }
    return false;
}

std::string ChapterSelectModel::ShareItem(const StoryInfo& chapter) {
    if (NeedsNoItem(chapter)) {
        return "";
    }
    for (const std::string& item : chapter.openItems) {
        if (Goods::GetFlag(item) == Goods::FLAG_SNS_SHARE) {
            return item;
        }
    }
    return "";
}

int ChapterSelectModel::getScenarioStatus(int scenarioId) {
    Data::StoryData& story = UserData::game.Character(charId).Story(storyId);
    const Data::ScenarioProgress own = story.Scenario(scenarioId).status;
    // A chapter saved as open or complete skips the later tests, so items and friendly value
    // cannot lock it again.
    if (own == Data::ScenarioProgress::COMPLETE || own == Data::ScenarioProgress::OPEN) {
        return STATUS_OK;
    }
    const StoryInfo chapter = Story::Get(charId, storyId, scenarioId);
    if (!PassesOpenItems(chapter)) {
        return STATUS_NOSHARE;
    }
    const std::vector<std::array<int, 3>> before = chapter.Before();
    for (const std::array<int, 3>& entry : before) {
        // An entry of three zeros names no chapter and is skipped. With a real entry, this
        // chapter's own CLOSE state is enough to stop here.
        if (AnyField(entry) && (story.Scenario(entry[2]).status == Data::ScenarioProgress::CLOSE ||
                                story.Scenario(scenarioId).status == Data::ScenarioProgress::CLOSE)) {
            return STATUS_NOWATCH;
        }
    }
    // A nonzero afterFlag waives only the friendly test below; the item and progress tests have
    // already passed.
    if (chapter.afterFlag != 0) {
        return STATUS_OK;
    }
    const int friendly = story.GetFriendly();
    for (const std::array<int, 3>& entry : before) {
        // Each real entry must lead here at the current friendly value: if one gives 12 as its
        // next chapter while 13 is asked about, the result is STATUS_NOFRIENDLY.
        if (AnyField(entry) && Story::Get(entry[0], entry[1], entry[2]).Next(friendly) != scenarioId) {
            return STATUS_NOFRIENDLY;
        }
    }
    return STATUS_OK;
}

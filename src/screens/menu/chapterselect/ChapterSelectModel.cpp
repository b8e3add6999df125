// A chapter's lock rule.
#include "screens/menu/chapterselect/ChapterSelectModel.h"

#include <array>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/layer/Goods.h"
#include "engine/master/Story.h"

namespace {

namespace Data = Quenbrook::NovelEngine::Data;
using Quenbrook::NovelEngine::MasterEx::Story;
using Quenbrook::NovelEngine::MasterEx::StoryInfo;

bool AnyField(const std::array<int, 3>& entry) {
    return entry[0] != 0 || entry[1] != 0 || entry[2] != 0;
}

}  // namespace

bool ChapterSelectModel::PassesOpenItems(const StoryInfo& chapter) {
    const std::vector<std::string>& items = chapter.openItems;
    if (items.size() == 1 && items.front() == "none") {
        return true;
    }
    for (const std::string& item : items) {
        if (UserData::global.goods.Contains(item)) {
            return true;
        }
    }
    for (const std::string& item : items) {
        if (Quenbrook::NovelEngine::Goods::GetFlag(item) != Quenbrook::NovelEngine::Goods::FLAG_SNS_SHARE) {
            return true;
        }
    }
    return false;
}

int ChapterSelectModel::getScenarioStatus(int scenarioId) {
    Data::StoryData& story = UserData::game.Character(charId).Story(storyId);
    const Data::ScenarioProgress own = story.Scenario(scenarioId).status;
    if (own == Data::ScenarioProgress::COMPLETE || own == Data::ScenarioProgress::OPEN) {
        return STATUS_OK;
    }
    const StoryInfo chapter = Story::Get(charId, storyId, scenarioId);
    if (!PassesOpenItems(chapter)) {
        return STATUS_NOSHARE;
    }
    const std::vector<std::array<int, 3>> before = chapter.Before();
    for (const std::array<int, 3>& entry : before) {
        if (AnyField(entry) && (story.Scenario(entry[2]).status == Data::ScenarioProgress::CLOSE ||
                                story.Scenario(scenarioId).status == Data::ScenarioProgress::CLOSE)) {
            return STATUS_NOWATCH;
        }
    }
    if (chapter.afterFlag != 0) {
        return STATUS_OK;
    }
    const int friendly = story.GetFriendly();
    for (const std::array<int, 3>& entry : before) {
        if (AnyField(entry) && Story::Get(entry[0], entry[1], entry[2]).Next(friendly) != scenarioId) {
            return STATUS_NOFRIENDLY;
        }
    }
    return STATUS_OK;
}

// The chapter select screen's model: whose story it lists and in which mode, the chapters of that story,
// and the lock rule of a chapter, which the scenario screen also applies to the chapter after a best ending.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ModelBase.h"
#include "engine/master/StoryInfo.h"

class ChapterSelectModel : public Quenbrook::ModelBase {
  public:
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_NOSHARE = 1;     // waits for one of its share items
    static constexpr int STATUS_NOFRIENDLY = 2;  // the intimacy leads elsewhere
    static constexpr int STATUS_NOWATCH = 3;     // the story has not reached it yet

    // The listed chapters, scenario id and chapter, in the story table's order.
    using ChapterList = std::vector<std::pair<int, Quenbrook::NovelEngine::MasterEx::StoryInfo>>;

    // Set by the screen that opens this one, before it loads the scene.
    static inline int charId = 1;
    static inline int storyId = 1;
    // Free mode: only the chapters that need no item are listed, and there are no page buttons.
    static inline bool isFree = false;

    // Hands the share dialog whose chapter it unlocks and with which share item (the share dialog's model
    // fields); filled by the share dialog's layer at start-up, empty until that layer exists.
    static inline std::function<void(int charId, const std::string& shareId)> setShareDialog;

    // Character and story 0 stand for 1.
    ChapterSelectModel();

    // The chapters of (charId, `story`) in table order; in free mode only those whose items are exactly
    // "none". A story table that cannot be read raises its reader's error; a scenario id that is not a
    // number, or one listed twice, raises ScriptDataException naming the table and the id.
    static ChapterList getChapterList(int story);

    // The status of chapter `scenarioId` of (charId, storyId) for the live game data: an opened or
    // completed chapter is playable; then the items, the chapters to read first, the after flag and the
    // intimacy decide. Reading a chapter without a progress record gives it one (CLOSE) in memory. A
    // chapter or item missing from the masters raises the master's error.
    static int getScenarioStatus(int scenarioId);
    // The items let the player in: they are "none", the player holds one of them, or one of them is not
    // obtained by sharing (only share items lock a chapter).
    static bool PassesOpenItems(const Quenbrook::NovelEngine::MasterEx::StoryInfo& chapter);
    // The first of the chapter's items that is obtained by sharing; empty when none is.
    static std::string ShareItem(const Quenbrook::NovelEngine::MasterEx::StoryInfo& chapter);
};

// Reading a save slot for the screen, and the chapter a loaded slot resumes at.
#include "screens/menu/saveload/SaveSlot.h"

#include <exception>
#include <filesystem>

#include "app/DebugUtil.h"
#include "data/UserDataManager.h"
#include "engine/master/Story.h"
#include "engine/master/StoryInfo.h"

namespace {

using Quenbrook::NovelEngine::UserDataManager;
using Quenbrook::NovelEngine::MasterEx::Story;
using Quenbrook::NovelEngine::MasterEx::StoryInfo;

// Turns one slot's file into an Empty, Used or Damaged result, and a saved position into a chapter
// the story master still lists. Read tests the file's presence, the load, the list of files set
// aside and the character record in that order, and marks the slot Used only after all of them
// pass. Its failures leave through Damaged, which clears the record, so half-loaded data never
// reaches the screen. ResumePoint::For works separately, on the character slot of a loaded record.
SaveSlot Damaged(SaveSlot slot, std::string reason) {
    slot.state = SaveSlot::State::Damaged;
    slot.reason = std::move(reason);
    slot.data = {};
    return slot;
}

}  // namespace

// Relies on Read having found an entry for latestCharId before it set Used, so call it on used
// slots.
const Quenbrook::NovelEngine::Data::CharacterSlotData& SaveSlot::character() const {
    return data.Character(data.latestCharId);
}

SaveSlot SaveSlot::Read(int slot) {
    SaveSlot result;
    result.slot = slot;
    const std::filesystem::path file = UserDataManager::GetFullPath(UserDataManager::GameFileName(slot));
    std::filesystem::path setAside = file;
    setAside += UserDataManager::DAMAGED_SUFFIX;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        // Damaged earlier and kept aside: the player still sees that this save is not an empty slot.
        if (std::filesystem::exists(setAside, error)) {
            return Damaged(std::move(result), "kept aside as " + setAside.string());
        }
        return result;
    }
    try {
        result.data = UserDataManager::LoadGame(slot);
    } catch (const std::exception& failure) {
        DebugUtil::LogError(std::string("save slot ") + std::to_string(slot) +
                            " cannot be read : " + failure.what());
        return Damaged(std::move(result), failure.what());
    }
    // This screen shows what the load found: the slot itself is marked damaged.
    for (const UserDataManager::SetAsideFile& moved : UserDataManager::TakeDamagedFiles()) {
        // A load can return normally although its file was moved aside, so the result is not
        // accepted before this list is checked. Only an entry with this slot's own path counts.
        if (moved.file == file) {
            return Damaged(std::move(result), moved.reason + ", kept as " + moved.movedTo.string());
        }
    }
    // A record can parse and still lack the character it points to; character() and the resume
    // both depend on that entry.
    if (result.data.character.Find(result.data.latestCharId) == nullptr) {
        const std::string reason = "no character data for latestCharId " +
                                   std::to_string(result.data.latestCharId) + ". file=" + file.string();
        DebugUtil::LogError("save slot " + std::to_string(slot) + " cannot be resumed : " + reason);
        return Damaged(std::move(result), reason);
    }
    result.state = State::Used;
    return result;
}

std::optional<ResumePoint> ResumePoint::For(
    const Quenbrook::NovelEngine::Data::CharacterSlotData& character) {
    ResumePoint point{character.charId, character.storyId, character.scenarioId, character.line, false};
    try {
        // Zero means that no earlier chapter was found, so only ids above 0 can be chosen. The
        // rows may come in any order, since the highest id below the saved one is kept. With
        // chapters 3, 5 and 9 and a saved 7, play resumes at 5.
        int earlier = 0;
        for (const auto& row : Story::Load(character.charId, character.storyId)) {
            const int id = StoryInfo(row).storyId;
            // The row's storyId is matched with the record's scenarioId, not with its storyId,
            // which already chose the table.
            if (id == character.scenarioId) {
                return point;
            }
            if (id < character.scenarioId && id > earlier) {
                earlier = id;
            }
        }
        if (earlier == 0) {
            return std::nullopt;
        }
        point.scenarioId = earlier;
        // The saved line counts within the missing chapter and means nothing in another one.
        point.line = 0;
        point.moved = true;
        return point;
    } catch (const std::exception& failure) {
        DebugUtil::LogError(std::string("the saved chapter cannot be found : ") + failure.what());
        return std::nullopt;
    }
}

// What a save slot holds, as the save and load screen shows it, and where a loaded slot resumes.
#pragma once

#include <optional>
#include <string>

#include "data/GameData.h"

struct SaveSlot {
    enum class State {
        Empty,    // never written
        Used,     // a record the game can resume
        Damaged,  // a file that could not be read: set aside as ".bad", unreadable, or not a resumable record
    };

    int slot = 0;
    State state = State::Empty;
    Quenbrook::NovelEngine::Data::GameData data;  // the record of a used slot
    std::string reason;                           // why a damaged slot is damaged (for the log)

    bool used() const { return state == State::Used; }
    // A file is there or was there: saving onto it asks before it overwrites.
    bool occupied() const { return state != State::Empty; }
    // The character slot the record resumes (the one of its latestCharId).
    const Quenbrook::NovelEngine::Data::CharacterSlotData& character() const;

    // Reads slot `slot` (1-10). A file that does not decrypt or parse is moved aside to ".bad" by the save
    // storage, as at start-up, and the slot shows as damaged (also later, while only the ".bad" copy is
    // there); a file that cannot be read at all stays where it is and shows as damaged too. Nothing throws.
    static SaveSlot Read(int slot);
};

// Where play resumes for a character's saved position: its chapter and line, or, when the content no longer
// has that chapter, the start of the nearest earlier chapter of the same story (`moved`).
struct ResumePoint {
    int charId = 0;
    int storyId = 0;
    int scenarioId = 0;
    int line = 0;
    bool moved = false;

    // None when the story has no chapter left at or before the saved one (or no story master at all).
    static std::optional<ResumePoint> For(const Quenbrook::NovelEngine::Data::CharacterSlotData& character);
};

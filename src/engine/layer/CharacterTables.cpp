// Reading the character tables once.
#include "engine/layer/CharacterTables.h"

#include <optional>

#include "engine/layer/Character.h"
#include "engine/master/Loader.h"

namespace Quenbrook::NovelEngine::CharacterTables {

namespace {

// Loads each character table on first use and keeps it in a function-local static for later
// lookups. Adjust and Parts return references into these slots, so a reference must not be used
// after Reset.
std::optional<Text::IndexedRows>& AdjustSlot() {
    static std::optional<Text::IndexedRows> table;
    return table;
}

std::optional<Text::IndexedRows>& PartsSlot() {
    static std::optional<Text::IndexedRows> table;
    return table;
}

const Text::IndexedRows& Read(std::optional<Text::IndexedRows>& slot, const char* name) {
    // A load that throws leaves the slot empty, and the next call tries again.
    if (!slot) {
        slot = Text::Loader::IndexedTab("data", name, 0);
    }
    return *slot;
}

}  // namespace

const Text::IndexedRows& Adjust() {
    return Read(AdjustSlot(), Character::ADJUST_TABLE);
}

const Text::IndexedRows& Parts() {
    return Read(PartsSlot(), Character::PARTS_TABLE);
}

void Reset() {
    AdjustSlot().reset();
    PartsSlot().reset();
}

}  // namespace Quenbrook::NovelEngine::CharacterTables

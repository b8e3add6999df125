// The character home screen's model.
#include "screens/menu/characterhome/CharacterHomeModel.h"

#include "engine/master/Story.h"

// Turns a zero in the shared statics into 1, and reads a chapter's opening goods for whatever pair
// they hold then.
CharacterHomeModel::CharacterHomeModel() {
    if (charId == 0) {
        charId = 1;
    }
    if (storyId == 0) {
        storyId = 1;
    }
}

std::vector<std::string> CharacterHomeModel::OpenItems(int scenarioId) {
    return Quenbrook::NovelEngine::MasterEx::Story::Get(charId, storyId, scenarioId).openItems;
}

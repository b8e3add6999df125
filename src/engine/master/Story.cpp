// Story-master loading and chapter lookup.
#include "engine/master/Story.h"

#include "app/localization/TableText.h"
#include "engine/master/Scenario.h"
#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine::MasterEx {

// Loads story masters through one shared loader and finds a single chapter in them. Get parses the
// whole table on each call and builds a StoryInfo from the matching row only, so malformed values
// in other rows do not stop it.
StoryImpl& StoryImpl::Instance() {
    static StoryImpl instance;
    return instance;
}

Rows Story::Load(int charId, int storyId) {
    return StoryImpl::Instance().Load({std::to_string(charId), std::to_string(storyId)});
}

StoryInfo Story::Get(int charId, int storyId, int scenarioId) {
    StoryImpl& loader = StoryImpl::Instance();
    const Base::Ids ids{std::to_string(charId), std::to_string(storyId)};
    std::vector<size_t> textLines;
    const Rows rows = loader.Load(ids, textLines);
    const std::string wanted = std::to_string(scenarioId);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Compared as text, so a cell "07" does not match chapter 7.
        if (rows[i][0] != wanted)
            continue;
        try {
            return StoryInfo(rows[i]);
        } catch (const ScriptDataException& error) {
            // StoryInfo sees only its row, so the asset and line are added here; textLines runs
            // parallel to rows.
            throw ScriptDataException(Text::Located(loader.AssetName(ids), textLines[i], error.what()));
        }
    }
    throw ScriptDataException("not found story. charId=" + std::to_string(charId) +
                              ",storyId=" + std::to_string(storyId) + ",scenarioId=" + wanted);
}

std::string Story::AssetName(int charId, int storyId) {
    // The story id has three digits here but two in Scenario::AssetName: story 12 is "012" here
    // and "12" there.
    return "story_" + PadNumber(charId, 2) + "_" + PadNumber(storyId, 3);
}

}  // namespace Quenbrook::NovelEngine::MasterEx

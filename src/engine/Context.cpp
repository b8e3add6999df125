// The running scenario's creation and its look-ups into the player's record.
#include "engine/Context.h"

#include "data/CharacterSlotData.h"
#include "engine/NovelException.h"
#include "engine/flow/Label.h"

namespace Quenbrook::NovelEngine {

// Ties a script to the player's record: labels are collected once at creation, and story and
// scenario records are looked up through userData at each call. Members are initialized in the
// header's declaration order, which has to keep labelList before scriptData, because Collect reads
// data before it is moved away, and scriptData before totalLine, which takes its size.
Context::Context(int charId, int storyId, int scenarioId, std::shared_ptr<const ScriptData> data,
                 Data::CharacterSlotData* userData)
    : labelList(Command::Label::Collect(*data)),
      scriptData(std::move(data)),
      totalLine(static_cast<int>(scriptData->size())),
      charId(charId),
      storyId(storyId),
      scenarioId(scenarioId),
      userData(userData) {
}

int Context::LabelLine(const std::string& label) const {
    auto found = labelList.find(label);
    if (found == labelList.end()) {
        throw ScriptDataException("not found label. value=" + label);
    }
    return found->second;
}

// Dereferences userData unchecked, so it must not be null.
Data::StoryData& Context::Story() const {
    return userData->Story(storyId);
}

Data::ScenarioData& Context::Scenario() const {
    return Story().Scenario(scenarioId);
}

bool Context::IsReadLine(int line) const {
    return Scenario().IsReadLine(line);
}

// Const because only the record behind userData changes, not the context's own members.
void Context::AddReadLine(int line) const {
    Scenario().AddReadLine(line);
}

}  // namespace Quenbrook::NovelEngine

// The running scenario: script, labels, current line, undo history, recorded state and the player's record.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/CommandHistory.h"
#include "engine/CurrentData.h"
#include "engine/ScriptLine.h"

namespace Quenbrook::NovelEngine::Data {
class CharacterSlotData;
class StoryData;
class ScenarioData;
}  // namespace Quenbrook::NovelEngine::Data

namespace Quenbrook::NovelEngine {

class Context {
  public:
    // Collects the labels first: a duplicate label raises its script-data error and no context exists.
    // `data` is shared with the caller, not copied; `userData` is the character's record in the live
    // game data and must outlive the context.
    Context(int charId, int storyId, int scenarioId, std::shared_ptr<const ScriptData> data,
            Data::CharacterSlotData* userData);

    std::vector<int> messageList;                    // text lines making up the message box now
    std::unordered_map<std::string, int> labelList;  // label name -> line of its "ラベル" line
    std::shared_ptr<const ScriptData> scriptData;
    int totalLine = 0;    // fixed at creation
    int currentLine = 0;  // the line being run or to run next
    CommandHistory history;
    CurrentData current;
    int charId = 0;
    int storyId = 0;
    int scenarioId = 0;
    int uppedFriendly = 0;    // points of the last branch choice
    std::string namePlate;    // speaker id on the name plate; empty for none
    bool autoSaveFlg = true;  // whether the next normal pause writes the autosave
    Data::CharacterSlotData* userData = nullptr;

    bool isComplete() const { return currentLine >= totalLine; }
    const ScriptLine& Line(int line) const { return (*scriptData)[static_cast<size_t>(line)]; }
    // The label's line; a missing label raises "not found label. value=" + name.
    int LabelLine(const std::string& label) const;

    Data::StoryData& Story() const;
    Data::ScenarioData& Scenario() const;
    bool IsReadLine(int line) const;
    void AddReadLine(int line) const;
};

}  // namespace Quenbrook::NovelEngine

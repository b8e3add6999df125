// The scenario screen's chapter selection and script.
#include "screens/scenario/main/ScenarioMainModel.h"

#include "engine/master/Scenario.h"

void ScenarioMainModel::SetPrologue() {
    charId = 0;
    storyId = 1;
    scenarioId = 1;
    scenarioLine = 0;
}

void ScenarioMainModel::LoadScenario() {
    using namespace Quenbrook::NovelEngine::MasterEx;
    std::vector<size_t> textLines;
    Rows rows = ScenarioImpl::Instance().Load(
        {std::to_string(charId), std::to_string(storyId), std::to_string(scenarioId)}, textLines);
    scenarioData = std::make_shared<const Quenbrook::NovelEngine::ScriptData>(std::move(rows));
    scenarioTextLines = std::move(textLines);
}

std::string ScenarioMainModel::FilePosition(int line) {
    const std::string file =
        Quenbrook::NovelEngine::MasterEx::Scenario::AssetName(charId, storyId, scenarioId);
    if (line < 0 || static_cast<size_t>(line) >= scenarioTextLines.size()) {
        return file;
    }
    return file + ":" + std::to_string(scenarioTextLines[static_cast<size_t>(line)] + 1);
}

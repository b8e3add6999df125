// The scenario screen's chapter selection and script.
#include "screens/scenario/main/ScenarioMainModel.h"

#include <vector>

#include "engine/master/Scenario.h"
#include "engine/master/Util.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

// Selects the chapter to play and reads its script, either through the scenario master or, when
// debug is set, from a tab-separated text file. LoadScenario uses the ids as they stand, so they
// must be set before it is called.
void ScenarioMainModel::SetPrologue() {
    charId = 0;
    storyId = 1;
    scenarioId = 1;
    scenarioLine = 0;
}

void ScenarioMainModel::LoadScenario() {
    using namespace Quenbrook::NovelEngine;
    auto source = std::make_shared<ScriptSource>();
    std::shared_ptr<const ScriptData> script;
    if (debug) {
        const std::filesystem::path file =
            debugScript.empty() ? Quenbrook::Platform::Paths::PackagedDataPath() / "debug_scenario.txt"
                                : debugScript;
        // ParseTSV fills this and FromTextLines then uses it, so the parse has to come first.
        std::vector<size_t> textLines;
        script = std::make_shared<const ScriptData>(
            MasterEx::Util::ParseTSV(Quenbrook::Platform::ReadAllText(file), file.string(), textLines));
        *source = ScriptSource::FromTextLines(file.string(), textLines);
    } else {
        script = std::make_shared<const ScriptData>(
            MasterEx::Scenario::Load(charId, storyId, scenarioId, *source));
    }
    // Both members are replaced only after reading and parsing have succeeded, so a script is not
    // paired with another chapter's line places.
    scenarioData = std::move(script);
    scenarioSource = std::move(source);
}

std::string ScenarioMainModel::ScriptFile() {
    if (debug) {
        return debugScript.string();
    }
    return "data/" + Quenbrook::NovelEngine::MasterEx::Scenario::AssetName(charId, storyId, scenarioId);
}

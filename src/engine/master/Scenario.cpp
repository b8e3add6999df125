// Chapter script loading.
#include "engine/master/Scenario.h"

namespace Quenbrook::NovelEngine::MasterEx {

// Loads chapter scripts by turning the three ids into strings and passing them to one shared
// loader. The variant with a source also converts the rows' text lines into positions for error
// messages.
ScenarioImpl& ScenarioImpl::Instance() {
    static ScenarioImpl instance;
    return instance;
}

Rows Scenario::Load(int charId, int storyId, int scenarioId) {
    return ScenarioImpl::Instance().Load(
        {std::to_string(charId), std::to_string(storyId), std::to_string(scenarioId)});
}

Rows Scenario::Load(int charId, int storyId, int scenarioId, ScriptSource& source) {
    ScenarioImpl& loader = ScenarioImpl::Instance();
    const AssetLoader::Ids ids = {std::to_string(charId), std::to_string(storyId),
                                  std::to_string(scenarioId)};
    std::vector<size_t> textLines;
    Rows rows = loader.Load(ids, textLines);
    // Set only once loading has succeeded; on an exception the caller's source is unchanged.
    source =
        ScriptSource::FromTextLines(loader.AssetBundleName(ids) + "/" + loader.AssetName(ids), textLines);
    return rows;
}

std::string Scenario::AssetName(int charId, int storyId, int scenarioId) {
    return "scenario_" + PadNumber(charId, 2) + "_" + PadNumber(storyId, 2) + "_" + PadNumber(scenarioId, 3);
}

std::string PadNumber(int value, int digits) {
    const bool negative = value < 0;
    // Widened before negating, because the lowest int has no positive counterpart in int.
    std::string number = std::to_string(negative ? -static_cast<long long>(value) : value);
    // The width leaves out the sign, so -5 with 3 digits gives "-005"; longer numbers are kept
    // whole, and the test also keeps the unsigned subtraction from wrapping.
    if (number.size() < static_cast<size_t>(digits))
        number.insert(0, digits - number.size(), '0');
    return negative ? "-" + number : number;
}

}  // namespace Quenbrook::NovelEngine::MasterEx

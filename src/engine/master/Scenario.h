// Scenario scripts: the loader of the chapter scripts and the script-by-ids entry point.
#pragma once

#include <string>

#include "engine/ScriptLine.h"
#include "engine/master/Base.h"

namespace Quenbrook::NovelEngine::MasterEx {

// Loads scenario scripts; its id rules (character, story, scenario) are installed at start-up.
class ScenarioImpl : public Base {
  public:
    ScenarioImpl() : Base("ScenarioImpl") {}
    static ScenarioImpl& Instance();
};

class Scenario {
  public:
    // The script of chapter (charId, storyId, scenarioId): one row per script line, numbered from 0.
    static Rows Load(int charId, int storyId, int scenarioId);
    // As Load, also giving where each script line stands in its asset ("data/<asset name>"), for errors.
    static Rows Load(int charId, int storyId, int scenarioId, ScriptSource& source);

    // "scenario_{charId:D2}_{storyId:D2}_{scenarioId:D3}", the asset name of a chapter script.
    static std::string AssetName(int charId, int storyId, int scenarioId);
};

// The number written with at least `digits` digits, zero-padded after any sign ("{0:D3}" of 7 is "007").
std::string PadNumber(int value, int digits);

}  // namespace Quenbrook::NovelEngine::MasterEx

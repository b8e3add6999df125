// The scenario screen's model: which chapter to play and from which line, set by the screens that start a
// chapter before they load the scene, and the chapter's script.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/ModelBase.h"
#include "engine/ScenarioScreenFlags.h"
#include "engine/ScriptLine.h"

class ScenarioMainModel : public Quenbrook::ModelBase {
  public:
    // The chapter to play; character 0, story 1, scenario 1 is the prologue.
    static inline int charId = 0;
    static inline int storyId = 1;
    static inline int scenarioId = 1;
    // The script line to start at; 0 plays from the beginning, with the chapter's opening.
    static inline int scenarioLine = 0;
    // The chapter's script, read by LoadScenario; shared with the interpreter while it runs.
    static inline std::shared_ptr<const Quenbrook::NovelEngine::ScriptData> scenarioData;
    // Where each script line stands in its file, for errors that point into it.
    static inline std::shared_ptr<const Quenbrook::NovelEngine::ScriptSource> scenarioSource;
    // Set when the option screen closes and on a language switch; the interpreter reads and clears them
    // when the next command completes, so both share the interpreter's flags.
    static inline bool& unloadFlg = Quenbrook::NovelEngine::ScenarioScreenFlags::unloadFlg;
    static inline bool& unCurrentLineFlg = Quenbrook::NovelEngine::ScenarioScreenFlags::unCurrentLineFlg;
    // Always false in the game. When set, the chapter's script is the file debugScript instead (a script
    // under test); empty: "debug_scenario.txt" of the packaged data.
    static inline bool debug = false;
    static inline std::filesystem::path debugScript;

    static bool isPrologue() { return charId == 0 && storyId == 1 && scenarioId == 1; }
    // Character 0, story 1, scenario 1 from line 0.
    static void SetPrologue();
    // Reads the chapter's script through the scenario master into scenarioData and scenarioSource. A
    // missing script raises the archive's error, a malformed one its reader's; both stay as they were.
    static void LoadScenario();
    // The chapter's script file ("data/scenario_01_01_001").
    static std::string ScriptFile();
};

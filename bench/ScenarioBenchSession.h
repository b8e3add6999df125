// The scenario screen of the whole game, headless with a stepped clock, playing a chapter script that a
// benchmark writes: what the scenario benchmarks measure on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/NovelManager.h"
#include "platform/core/Files.h"
#include "platform/engine/InputBackend.h"
#include "screens/scenario/main/ScenarioMainModel.h"

namespace Quenbrook::Bench {

class ScenarioBenchSession {
  public:
    // Opens chapter 1-1-1 with `script` at `line` (through the restore path when it is not 0) and steps
    // frames until the interpreter has reached that line.
    ScenarioBenchSession(const std::string& name, const std::string& script, int line)
        : folder_(name, "data") {
        Platform::WriteAllBytesAtomic(folder_.Folder() / "chapter.txt",
                                      std::vector<uint8_t>(script.begin(), script.end()));
        ScenarioMainModel::debug = true;
        ScenarioMainModel::debugScript = folder_.Folder() / "chapter.txt";
        GameOptions options;
        options.chapter = ChapterId{1, 1, 1};
        options.line = line;
        options.scriptedInput = true;
        game_.emplace(options);
        for (int frame = 0; frame < 600 && !AtOrAfter(line); ++frame) {
            Step();
        }
    }
    ScenarioBenchSession(const ScenarioBenchSession&) = delete;
    ScenarioBenchSession& operator=(const ScenarioBenchSession&) = delete;

    // Whether the interpreter runs the chapter at `line` or later.
    static bool AtOrAfter(int line) {
        const NovelEngine::Context* context =
            NovelEngine::NovelManager::Exists() ? NovelEngine::NovelManager::GetContext() : nullptr;
        return context != nullptr && context->currentLine >= line;
    }
    // One frame of 1/60 s.
    void Step() { game_->Step(); }
    // A tap in stage pixels (y up): down and up in two frames.
    void Tap(Platform::Vector2 at = {480, 300}) {
        game_->Session().ScriptedInput()->PushPointer(Platform::InputEventType::PointerDown, at);
        Step();
        game_->Session().ScriptedInput()->PushPointer(Platform::InputEventType::PointerUp, at);
        Step();
    }
    GameSession& Session() { return game_->Session(); }

  private:
    PersistentDataFolder folder_;      // the chapter's script, and the persistent data below it
    std::optional<SteppedGame> game_;  // made once the script is in place; gone before the folder
};

}  // namespace Quenbrook::Bench

// The scenario screen of the whole game, headless with a stepped clock, playing a chapter script that a
// benchmark writes: what the scenario benchmarks measure on.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/NovelManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/engine/InputBackend.h"
#include "screens/scenario/main/ScenarioMainModel.h"
#include "startup/GameRunner.h"

namespace Quenbrook::Bench {

namespace fs = std::filesystem;

class ScenarioBenchSession {
  public:
    // Opens chapter 1-1-1 with `script` at `line` (through the restore path when it is not 0) and steps
    // frames until the interpreter has reached that line.
    ScenarioBenchSession(const std::string& name, const std::string& script, int line) {
        const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
        folder_ = fs::temp_directory_path() / name;
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Platform::Paths::SetPersistentDataPath(folder_ / "data");
        Platform::WriteAllBytesAtomic(folder_ / "chapter.txt",
                                      std::vector<uint8_t>(script.begin(), script.end()));
        ScenarioMainModel::debug = true;
        ScenarioMainModel::debugScript = folder_ / "chapter.txt";
        GameOptions options;
        options.headless = true;
        options.content = build / "content";
        options.clock = &clock_;
        options.chapter = ChapterId{1, 1, 1};
        options.line = line;
        options.scriptedInput = true;
        session_ = std::make_unique<GameSession>(options);
        for (int frame = 0; frame < 600 && !AtOrAfter(line); ++frame) {
            Step();
        }
    }
    ~ScenarioBenchSession() {
        session_.reset();
        fs::remove_all(folder_);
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
    void Step() {
        clock_.Advance(1.0 / 60);
        session_->Step();
    }
    // A tap in stage pixels (y up): down and up in two frames.
    void Tap(Platform::Vector2 at = {480, 300}) {
        session_->ScriptedInput()->PushPointer(Platform::InputEventType::PointerDown, at);
        Step();
        session_->ScriptedInput()->PushPointer(Platform::InputEventType::PointerUp, at);
        Step();
    }
    GameSession& Session() { return *session_; }

  private:
    fs::path folder_;
    Platform::ManualClock clock_;
    std::unique_ptr<GameSession> session_;
};

}  // namespace Quenbrook::Bench

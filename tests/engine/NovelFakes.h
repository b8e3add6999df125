// Test doubles for the interpreter: in-memory save slots, an audio model that records its calls, a typing
// text command, and a transcript of the interpreter's events.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GlobalData.h"
#include "engine/NovelAudio.h"
#include "engine/NovelObserver.h"
#include "engine/NovelSaves.h"
#include "engine/command/AbstractCommand.h"
#include "engine/commands/Effect.h"
#include "platform/core/Errors.h"

namespace Quenbrook::Testing {

namespace NE = Quenbrook::NovelEngine;

// Slot files held in memory; every SaveGame keeps a deep copy.
class MemorySaves : public NE::NovelSaves {
  public:
    MemorySaves();
    std::unique_ptr<NE::Data::GameData> LoadGame(int slot) override;
    void SaveGame(int slot, const NE::Data::GameData& data) override;
    NE::Data::GameData& LiveGame() override { return live; }
    NE::Data::GlobalData& LiveGlobal() override { return global; }
    // Keeps a copy of the live settings as the settings file.
    void SaveGlobal() override {
        globalFile = global;
        ++globalSaveCount;
    }

    NE::Data::GameData live{0};
    NE::Data::GlobalData global;
    NE::Data::GlobalData globalFile;
    int globalSaveCount = 0;
    std::map<int, NE::Data::GameData> files;
    int saveCount = 0;
};

// Keeps the audio manager's bookkeeping (music in use, looping list) and a line per call.
class RecordingAudio : public NE::NovelAudio {
  public:
    void Initialize() override {}
    void PlayBGM(const std::string& id, bool loop, float fadeSeconds) override;
    void StopBGM(float fadeSeconds) override;
    bool IsPlayBGM() override { return playing; }
    std::string IsPlayBGMId() override { return bgm; }
    const std::vector<std::string>& IsPlaySEId() override { return loops; }
    void PlaySE(const std::string& id, bool loop) override;
    void StopSE(int channel) override;
    void Stop() override;
    void LoadBGM(const std::string& id) override { Load("LoadBGM", id); }
    void LoadSE(const std::string& id) override { Load("LoadSE", id); }

    std::string bgm;
    bool playing = false;
    std::vector<std::string> loops;
    std::vector<std::string> calls;
    std::set<std::string> missing;  // ids whose loads fail as a missing archive does

  private:
    void Load(const std::string& what, const std::string& id) {
        calls.push_back(what + " " + id);
        if (missing.contains(id)) {
            throw ScriptDataException("not found asset bundle. name=sound/" + id);
        }
    }
};

// A weather particle system that remembers its settings.
class FakeEmitter : public WeatherEmitter {
  public:
    bool IsPlaying() const override { return playing; }
    void Play() override {
        playing = true;
        ++plays;
    }
    void StopAndClear() override {
        playing = false;
        ++stops;
    }
    void SetEmissionRate(float value) override { emission = value; }
    void SetStartSpeed(float value) override { speed = value; }

    bool playing = false;
    int plays = 0;
    int stops = 0;
    float emission = 0;
    float speed = 0;
};

// Stands in for the text line: types in normal play until a tap, shows at once in auto, forward and
// rewind play, and pauses after each line shown (not in skip play).
class FakeText : public NE::AbstractCommand {
  public:
    void CommandExecute() override;
    void CommandForward(bool screenUpdate) override;
    bool CommandCancel(bool force) override;
    void PostExecute(NE::PlayMode mode) override;

    bool typing = false;
};

// "exec L keyword", "pause L", "autosave L" lines (and "@mode" after the keyword with `withMode`).
class Transcript : public NE::NovelObserver {
  public:
    void OnLineStart(int line, const NE::ScriptLine& command, NE::PlayMode mode) override;
    void OnPause(int line) override { lines.push_back("pause " + std::to_string(line)); }
    void OnAutoSave(int line) override { lines.push_back("autosave " + std::to_string(line)); }
    // "mode FORWARD 3" and "pause 3 in FORWARD", when `withModeChanges` is set.
    void OnModeChange(NE::PlayMode mode, int line) override;
    void OnPauseInMode(int line, NE::PlayMode mode) override;

    std::vector<std::string> lines;
    bool withMode = false;
    bool withModeChanges = false;
};

// A script from text: lines separated by "\n", elements by "|".
NE::ScriptData Script(const std::vector<std::string>& lines);

}  // namespace Quenbrook::Testing

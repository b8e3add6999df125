// A fixture that runs small scripts through the interpreter with in-memory saves and recorded audio, and
// collects the interpreter's events and the screen callbacks into one transcript.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/NovelFakes.h"
#include "engine/NovelManager.h"

namespace Quenbrook::Testing {

class InterpreterFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Initializes the interpreter with the script (elements separated by "|") as character 1, story 1,
    // scenario 1, without running a line.
    void Start(const std::vector<std::string>& lines);
    // Start, then Play.
    void Run(const std::vector<std::string>& lines);
    bool Tap() { return NE::NovelManager::DoNext(); }
    // Steps frames of `step` seconds until `seconds` have passed: routines, then tweens.
    void Advance(double seconds, double step = 0.05);

    NE::Context& Ctx() { return *NE::NovelManager::GetContext(); }
    NE::Data::StoryData& Story() { return saves.live.Character(1).Story(1); }
    // The newest undo entry in array form (line number first).
    std::vector<std::string> Top() { return Ctx().history.Peek(); }
    std::vector<std::string>& Events() { return transcript.lines; }
    // The events since the last call.
    std::vector<std::string> Take();
    // The branch table "branch" of the archive "data" (rows separated by "\n", tabs inside).
    void SetBranchTable(std::string text) { branchTable = std::move(text); }

    MemorySaves saves;
    RecordingAudio audio;
    Transcript transcript;
    std::map<std::string, FakeEmitter> emitters;
    std::string branchTable = "b1\t1\t5\nb2\t0\t10\t3\n";
    std::shared_ptr<NE::ScriptData> script;
    NE::NovelManagerArgs args;
    uint64_t canvasId = 0;  // the layers' surface, by id: a test may unload the scenes
    size_t taken = 0;
};

}  // namespace Quenbrook::Testing

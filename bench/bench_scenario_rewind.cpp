// Rewinding one line on the real scenario screen: from a waiting text line, the rewind button undoes
// the character update before it and shows the text line before that, and the frame is drawn offscreen
// (960 x 540). Target: 2 ms to the frame.
//
// The chapter is long (4,000 lines, its undo history full) and ends on such a text line; between two
// rewinds the player's stop (not counted) brings play back to the last text line, so each one undoes
// the same real update of the portrait.
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "ScenarioBenchSession.h"
#include "app/SceneObjectUtil.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace {

namespace NE = Quenbrook::NovelEngine;

constexpr int BLOCKS = 2'000;
constexpr int LINES_BEFORE = 2;  // the background and the portrait
constexpr int START_LINE = LINES_BEFORE + 2 * (BLOCKS - 1) + 1;

// A background and the keeper, then a text line after each move of the keeper: every text line has a
// character update before it.
std::string Script() {
    std::string script = "背景表示\t1\t0\nキャラクター表示\t1\tc_0001_01\t1\t0\t1-1-1-0-0\t0\n";
    for (int block = 0; block < BLOCKS; ++block) {
        const std::string n = std::to_string(block);
        script += "キャラクター更新\t1\t2/" + std::to_string((block % 5 - 2) * 120) + "/0/0.5\n";
        script += "テキスト\t湊\t灯台の光。" + n + "\tThe beam. " + n + "\tEl haz. " + n + "\n";
    }
    return script;
}

void Press(const std::string& name) {
    Quenbrook::Platform::GameObject* object = SceneObjectUtil::Find("ScenarioMain", name);
    if (object == nullptr) {
        throw std::runtime_error("no " + name + " on the scenario screen");
    }
    object->GetComponent<Quenbrook::Platform::Button>()->Press();
}

int Line() {
    return NE::NovelManager::GetContext()->currentLine;
}

void BM_RewindOneLine(benchmark::State& state) {
    Quenbrook::Bench::ScenarioBenchSession bench("qb_bench_scenario_rewind", Script(), START_LINE);
    if (!Quenbrook::Bench::ScenarioBenchSession::AtOrAfter(START_LINE)) {
        state.SkipWithError("the chapter did not start");
        return;
    }
    for (int frame = 0; frame < 120; ++frame) {
        bench.Step();  // the text typed out, the portrait's tweens over
    }
    for (auto _ : state) {
        const int before = Line();
        const int drawn = bench.Session().Engine().FramesDrawn();
        Press("RewindButton");
        bench.Step();
        state.PauseTiming();
        if (Line() >= before || bench.Session().Engine().FramesDrawn() == drawn) {
            state.SkipWithError(
                ("the rewind from line " + std::to_string(before) + " reached line " + std::to_string(Line()))
                    .c_str());
            break;
        }
        // The player's stop (a tap on the screen while rewinding): play waits at the earlier text line.
        bench.Tap();
        for (int frame = 0; frame < 30; ++frame) {
            bench.Step();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RewindOneLine)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

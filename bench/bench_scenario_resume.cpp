// Resuming a chapter with pictures at its line 10,000 on the real scenario screen: the silent run to the
// line, the restore of the background, portrait, sheet and message box, and the first frame drawn
// offscreen (960 x 540), as a saved game or a backlog replay resumes. Target: one frame, 16.7 ms.
//
// Anchor: a common engine on this machine takes 61 ms from load to the first frame of such a resume.
// Cold: the picture loaders are emptied and every archive closed before each resume, so the pictures are
// read and decoded again; warm: they are still loaded from the resume before.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "ScenarioBenchSession.h"
#include "app/SceneManager.h"
#include "assets/AssetBundleManager.h"
#include "engine/NovelManager.h"
#include "engine/ScenarioScreenFlags.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateData.h"

namespace {

namespace NE = Quenbrook::NovelEngine;

constexpr int RESUME_LINE = 10'000;

std::string Text(const std::string& speaker, int block) {
    const std::string n = std::to_string(block);
    return "テキスト\t" + speaker + "\t灯台の光が海を照らしていた。" + n + "\tThe beam swept the sea. " + n +
           "\tEl haz barría el mar. " + n + "\n";
}

// Blocks of ten lines, text on the even lines, so line 10,000 is a text line: a background, the keeper
// coming in and stepping closer, a colour sheet on and off, a still on and off.
std::string Script() {
    std::string script;
    for (int block = 0; block <= RESUME_LINE / 10; ++block) {
        script += Text("", block);
        script += "背景表示\t" + std::to_string(block % 4 + 1) + "\t0\n";
        script += Text("湊", block);
        script += "キャラクター表示\t1\tc_0001_01\t1\t0\t1-1-1-0-0\t0\n";
        script += Text("主人公", block);
        script += "キャラクター更新\t1\t3/-2/0.5\n";
        script += Text("", block);
        script += block % 2 == 0 ? "シート表示\t9\t1/0.6/0.3/0.25\n" : "シート非表示\t9\n";
        script += Text("湊", block);
        script += block % 2 == 0 ? "スチル表示\t1\t01_01\t0\n" : "スチル非表示\t0\n";
    }
    return script;
}

struct Resume {
    Resume() : bench("qb_bench_scenario_resume", Script(), RESUME_LINE) {
        Quenbrook::Platform::SceneLoader::RegisterScene(
            "ScenarioLog",
            Quenbrook::Platform::TemplateData::Parse(std::string_view(R"({"objects": [{"name": "Log"}]})"),
                                                     "scenes/ScenarioLog.json"));
    }
    static bool Playing() { return Quenbrook::Bench::ScenarioBenchSession::AtOrAfter(RESUME_LINE); }
    void Step() { bench.Step(); }
    // The backlog over the screen, closed with a line chosen: the screen replays from that line.
    void OpenBacklog(bool cold) {
        Quenbrook::SceneManager::LoadScene("ScenarioLog", false, Quenbrook::Platform::LoadMode::Additive);
        Step();
        Step();
        if (cold) {
            NE::NovelManager::Release();
            Quenbrook::AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
        }
        NE::ScenarioScreenFlags::backlogJumpLine = RESUME_LINE;
    }
    // Returns the milliseconds of the replay itself (the skip and restore); the rest is the frame.
    double ResumeAndDraw() {
        const auto start = std::chrono::steady_clock::now();
        Quenbrook::SceneManager::UnloadScene("ScenarioLog", false);
        const auto replayed = std::chrono::steady_clock::now();
        Step();
        return Quenbrook::Bench::Milliseconds(replayed - start);
    }

    Quenbrook::Bench::ScenarioBenchSession bench;
};

void BM_ResumeAtLine10000(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    Resume resume;
    if (!Resume::Playing()) {
        state.SkipWithError("the chapter did not start");
        return;
    }
    double replayMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resume.OpenBacklog(cold);
        const int drawn = resume.bench.Session().Engine().FramesDrawn();
        state.ResumeTiming();
        replayMs += resume.ResumeAndDraw();
        state.PauseTiming();
        if (resume.bench.Session().Engine().FramesDrawn() == drawn || !Resume::Playing()) {
            state.SkipWithError("no frame drawn after the resume");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["replay_ms"] = replayMs / double(state.iterations());
    state.SetLabel(cold ? "cold: pictures read again" : "warm: pictures loaded");
}
BENCHMARK(BM_ResumeAtLine10000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

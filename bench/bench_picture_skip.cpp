// Benchmark of skip play over a chapter of picture lines: characters, backgrounds, stills, cut-ins and
// sheets are only recorded on their layers, nothing is loaded or drawn.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/localization/TextAssets.h"
#include "data/UserData.h"
#include "engine/HeadlessAudio.h"
#include "engine/NovelManager.h"
#include "platform/core/Paths.h"
#include "platform/object/GameObject.h"

namespace {

namespace NE = Quenbrook::NovelEngine;

// Ten picture lines; every keyword of the character and screen-image commands appears in two blocks.
void AppendBlock(NE::ScriptData& script, int block) {
    const std::string character = block % 2 == 0 ? "c_0001_01" : "c_0002_01";
    script.push_back({"背景表示", std::to_string(block % 8 + 1), "1.0"});
    script.push_back({"キャラクター表示", "1", character, "1", "0", "1-1-1-0-0", "0.3"});
    script.push_back({"キャラクター表示", "2", "c_0006_01", "2", "3", "", "0.3"});
    script.push_back({"キャラクター更新", "1", "3/-2/0.5", "1/0.8/0.5"});
    if (block % 2 == 0) {
        script.push_back({"シート表示", "9", "0/0/0/0.5"});
        script.push_back({"シート更新", "9", "0/0/0/0", "1.0", "1"});
        script.push_back({"カットイン表示", "5", "01", "0", "120", "0.5"});
        script.push_back({"カットイン非表示", "5", "0.5"});
    } else {
        script.push_back({"シート表示", "9", "1/0.6/0.3/0.25"});
        script.push_back({"シート非表示", "9"});
        script.push_back({"背景非表示", "1.0"});
        script.push_back({"キャラクター非表示", "2"});
    }
    script.push_back({"スチル表示", "1", "01_01", "1.0"});
    script.push_back(block % 2 == 0 ? NE::ScriptLine{"スチル非表示", "1.0"}
                                    : NE::ScriptLine{"キャラクター非表示", "0"});
}

std::shared_ptr<NE::ScriptData> MakeScript(int lines) {
    auto script = std::make_shared<NE::ScriptData>();
    script->reserve(static_cast<size_t>(lines));
    for (int block = 0; block < lines / 10; ++block) {
        AppendBlock(*script, block);
    }
    return script;
}

// The live records in a scratch directory, the headless audio and the layers' drawing surface, once.
struct Environment {
    Environment() {
        const auto dir = std::filesystem::temp_directory_path() / "qb-bench-picture-skip";
        std::filesystem::create_directories(dir);
        Quenbrook::Platform::Paths::SetPersistentDataPath(dir);
        UserData::Initialize();
        NE::NovelAudio::Set(&audio);
        // The character tables a skipped portrait is placed by (a skip opens no archive).
        Quenbrook::Text::TextAssets::SetReader([](const std::string& bundle, const std::string& asset) {
            if (bundle == "data" && asset == "character_parts") {
                return std::optional<std::string>(
                    "c_0001_01\tc_0001\t0001\teyebrow/eye/mouth/cheek/tear\t1-1-1-0-0\n"
                    "c_0002_01\tc_0002\t0002\teyebrow/eye/mouth/cheek/tear\t1-1-1-0-0\n");
            }
            if (bundle == "data" && asset == "character_adjust") {
                return std::optional<std::string>("c_0006_01@1\t-160\t0.95\n");
            }
            return std::optional<std::string>();
        });
        canvas = Quenbrook::Platform::GameObject::Create("Layers");
    }
    NE::HeadlessAudio audio;
    Quenbrook::Platform::GameObject* canvas = nullptr;
};

Environment& Env() {
    static Environment environment;
    return environment;
}

void Start(std::shared_ptr<NE::ScriptData> script) {
    NE::NovelManagerArgs args;
    args.charId = 1;
    args.storyId = 1;
    args.scenarioId = 1;
    args.scenarioData = std::move(script);
    args.parentCanvas = {Env().canvas};
    NE::NovelManager::Initialize(args);
}

// Starts the chapter afresh (untimed) and skips to its end (timed). A skip runs line 0 twice.
void BM_SkipOverPictureLines(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    auto script = MakeScript(lines);
    for (auto _ : state) {
        state.PauseTiming();
        Start(script);
        Quenbrook::Platform::GameObject::ProcessDestroys();
        state.ResumeTiming();
        NE::NovelManager::Skip(lines);
        benchmark::DoNotOptimize(NE::NovelManager::GetContext()->currentLine);
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations() * (lines + 1)),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SkipOverPictureLines)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace

// Benchmarks of the interpreter: skip play over long scripts (flow and sound lines, or text lines), resuming
// at a line, the allocations of a line in normal play, and creating a context (label collection).
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "app/localization/Localization.h"
#include "assets/AppConfig.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetLoaderRules.h"
#include "audio/AudioManager.h"
#include "data/UserData.h"
#include "engine/Context.h"
#include "engine/HeadlessAudio.h"
#include "engine/NovelManager.h"
#include "engine/text/TextDisplay.h"
#include "platform/core/Paths.h"

// Counting allocator: every operator new in the process is counted while counting is on.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// GCC 12 at -O2 inlines the replaced operator new and then takes free() for a mismatch with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

namespace NE = Quenbrook::NovelEngine;

// One block of ten lines of non-drawing commands; the jump passes over the last two lines of its block.
void AppendBlock(NE::ScriptData& script, int block, int blocks) {
    const std::string next = block + 1 < blocks ? "L" + std::to_string(block + 1) : "END";
    script.push_back({"ラベル", "L" + std::to_string(block)});
    static const char* const MUSIC[] = {"1", "2", "8"};  // ids the demo content has
    script.push_back({"BGM再生", MUSIC[block % 3], "0"});
    script.push_back({"SE再生", "3", "0"});
    script.push_back({"SE再生", "4", "1"});
    script.push_back({"ウェイト", "0.5"});
    script.push_back({"SE停止"});
    script.push_back({"BGM停止", "0"});
    script.push_back({"ジャンプ", next});
    script.push_back({"NULL"});
    script.push_back({"NULL"});
}

// `lines` lines (a multiple of ten) plus the end label.
std::shared_ptr<NE::ScriptData> MakeScript(int lines) {
    auto script = std::make_shared<NE::ScriptData>();
    const int blocks = lines / 10;
    script->reserve(static_cast<size_t>(lines) + 1);
    for (int block = 0; block < blocks; ++block) {
        AppendBlock(*script, block, blocks);
    }
    script->push_back({"ラベル", "END"});
    return script;
}

// Sets up the live records in a scratch directory and the headless audio once per process.
struct Environment {
    Environment() {
        const auto dir = std::filesystem::temp_directory_path() / "qb-bench-interpreter";
        std::filesystem::create_directories(dir);
        Quenbrook::Platform::Paths::SetPersistentDataPath(dir);
        UserData::Initialize();
        // The text lines carry one text per language.
        using Quenbrook::LanguageCode;
        Quenbrook::Localization::AddLanguage(1, LanguageCode::Japanese, "jpn", "日本語");
        Quenbrook::Localization::AddLanguage(2, LanguageCode::English, "eng", "english");
        Quenbrook::Localization::AddLanguage(3, LanguageCode::Spanish, "spa", "español");
        NE::NovelAudio::Set(&audio);
    }
    NE::HeadlessAudio audio;
};

Environment& Env() {
    static Environment environment;
    return environment;
}

void Start(std::shared_ptr<NE::ScriptData> script) {
    Env();
    NE::NovelManagerArgs args;
    args.charId = 1;
    args.storyId = 1;
    args.scenarioId = 1;
    args.scenarioData = std::move(script);
    NE::NovelManager::Initialize(args);
}

// Lines run by a skip over the whole script: eight of every ten, the end label, and line 0 twice.
long LinesRunBySkip(int lines) {
    return lines / 10 * 8 + 2;
}

// Starts the script afresh (untimed) and skips over all of it (timed), once per iteration.
void SkipOver(benchmark::State& state, const std::shared_ptr<NE::ScriptData>& script) {
    const int lines = static_cast<int>(script->size());
    for (auto _ : state) {
        state.PauseTiming();
        Start(script);
        state.ResumeTiming();
        NE::NovelManager::Skip(lines);
        benchmark::DoNotOptimize(NE::NovelManager::GetContext()->currentLine);
    }
}

void SkipOverScript(benchmark::State& state, int lines) {
    SkipOver(state, MakeScript(lines));
    state.SetItemsProcessed(state.iterations() * LinesRunBySkip(lines));
}

void BM_SkipOverScript(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    SkipOverScript(state, lines);
    state.counters["lines/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * LinesRunBySkip(lines)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SkipOverScript)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_SkipToLine(benchmark::State& state) {
    auto script = MakeScript(10'000);
    for (auto _ : state) {
        state.PauseTiming();
        Start(script);
        state.ResumeTiming();
        NE::NovelManager::Skip(10'000);
    }
}
BENCHMARK(BM_SkipToLine)->Unit(benchmark::kMillisecond);

// Normal play of lines that complete at once (they run as nested calls within one Play). The counter
// "allocs/line" minus "entry allocs/line" is what a line allocates beyond its history entry.
void RunNormal(benchmark::State& state, const NE::ScriptLine& line, long entryAllocations) {
    constexpr int LINES = 2'000;
    auto script = std::make_shared<NE::ScriptData>(LINES, line);
    Start(script);
    NE::NovelManager::Play();  // every command class has its object now
    long counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Start(script);
        NE::NovelManager::GetContext()->history.Clear();
        allocations = 0;
        counting = true;
        state.ResumeTiming();
        NE::NovelManager::Play();
        state.PauseTiming();
        counting = false;
        counted += allocations.load();
        state.ResumeTiming();
    }
    const double perLine = static_cast<double>(counted) / static_cast<double>(state.iterations() * LINES);
    state.counters["allocs/line"] = perLine;
    state.counters["entry allocs/line"] = static_cast<double>(entryAllocations);
    state.SetItemsProcessed(state.iterations() * LINES);
}

// The history entry of a line is a vector (one allocation) whose strings fit the small-string buffer;
// the history's own array grows now and then (amortized well below one allocation per line).
void BM_NormalLineNull(benchmark::State& state) {
    RunNormal(state, {"NULL"}, 1);
}
BENCHMARK(BM_NormalLineNull);

void BM_NormalLineFire(benchmark::State& state) {
    RunNormal(state, {"炎表示"}, 1);  // the scene has no fire effect here
}
BENCHMARK(BM_NormalLineFire);

void BM_NormalLineSoundStop(benchmark::State& state) {
    RunNormal(state, {"SE停止"}, 0);  // no looping effect plays: it records nothing
}
BENCHMARK(BM_NormalLineSoundStop);

void BM_NormalLineEffectOnce(benchmark::State& state) {
    RunNormal(state, {"SE再生", "3", "0"}, 1);
}
BENCHMARK(BM_NormalLineEffectOnce);

void BM_NormalLineMusic(benchmark::State& state) {
    RunNormal(state, {"BGM再生", "1", "0"}, 1);  // pushes the music playing before it
}
BENCHMARK(BM_NormalLineMusic);

// What a reader's skip does on resuming in a long chapter: text lines only, each in the three languages,
// most with a speaker. Every line runs once, line 0 twice.
void BM_SkipOverTextLines(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    auto script = std::make_shared<NE::ScriptData>();
    script->reserve(static_cast<size_t>(lines));
    static const char* const SPEAKERS[] = {"", "主人公", "湊", "カイ"};
    for (int line = 0; line < lines; ++line) {
        script->push_back({"テキスト", SPEAKERS[line % 4],
                           "ここは" + std::to_string(line) + "行目の台詞です。",
                           "This is line " + std::to_string(line) + ".", "Esta es la línea."});
    }
    Quenbrook::Text::TextDisplay::Install();  // the name plate's decision runs before every line
    SkipOver(state, script);
    Quenbrook::Text::TextDisplay::Uninstall();  // the other benchmarks run without it
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations() * (lines + 1)),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SkipOverTextLines)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_CreateContext(benchmark::State& state) {
    auto script = MakeScript(static_cast<int>(state.range(0)));
    Quenbrook::NovelEngine::Data::CharacterSlotData character(1);
    for (auto _ : state) {
        NE::Context context(1, 1, 1, script, &character);
        benchmark::DoNotOptimize(context.labelList.size());
    }
}
BENCHMARK(BM_CreateContext)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The demo content's packaged archives: QB_CONTENT_DIR, or <build>/content beside <build>/bench.
std::filesystem::path ContentDir() {
    if (const char* dir = std::getenv("QB_CONTENT_DIR")) {
        return dir;
    }
    return Quenbrook::Bench::BuildFolder() / "content";
}

// The same skip with the game's audio manager on the silent device, its clips from the demo content.
// Registered last: it leaves the audio manager and open archives behind.
void BM_SkipOverScriptAudioManager(benchmark::State& state) {
    const auto archives = ContentDir() / "packaged" / "Android";
    if (!std::filesystem::exists(archives / "sound" / "se")) {
        state.SkipWithError("no demo content: build the content target or set QB_CONTENT_DIR");
        return;
    }
    Env();
    Quenbrook::AssetBundleManager::assetBundlePath = archives.string();
    Quenbrook::AssetBundleManager::password = AppConfig::assetBundlePassword();
    Quenbrook::AssetBundleManager::salt = AppConfig::assetBundleSalt();
    Quenbrook::AudioManager::Initialize();
    Quenbrook::AssetLoaderRules::Install(*Quenbrook::AudioManager::Instance().bgmAssetLoader,
                                         Quenbrook::AssetLoaderRules::Bgm());
    Quenbrook::AssetLoaderRules::Install(*Quenbrook::AudioManager::Instance().seAssetLoader,
                                         Quenbrook::AssetLoaderRules::Se());
    NE::NovelAudio::Set(nullptr);
    SkipOverScript(state, static_cast<int>(state.range(0)));
    NE::NovelAudio::Set(&Env().audio);
}
BENCHMARK(BM_SkipOverScriptAudioManager)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace

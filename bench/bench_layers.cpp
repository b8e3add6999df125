// Benchmarks of the picture layers on the demo content: a character line with a character not yet shown
// (its body, template and parts from the archives), the same character again, and the memory of a long run
// of background changes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "BenchGame.h"
#include "assets/AppConfig.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetLoaderRules.h"
#include "engine/layer/Background.h"
#include "engine/layer/Character.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/LayerPictures.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiComponents.h"

namespace {

namespace NE = Quenbrook::NovelEngine;
using Quenbrook::AssetBundleManager;

// The demo content's packaged archives: QB_CONTENT_DIR, or <build>/content beside <build>/bench.
std::filesystem::path Archives() {
    if (const char* dir = std::getenv("QB_CONTENT_DIR")) {
        return std::filesystem::path(dir) / "packaged" / "Android";
    }
    return Quenbrook::Bench::BuildFolder() / "content" / "packaged" / "Android";
}

// The archives, the loaders' rules and a surface for the layers. False (and the benchmark skipped) when
// the content is not built.
bool SetUp(benchmark::State& state) {
    if (!std::filesystem::exists(Archives() / "character_prefab")) {
        state.SkipWithError("no demo content: build the content target or set QB_CONTENT_DIR");
        return false;
    }
    static const bool once = [] {
        AssetBundleManager::assetBundlePath = Archives().string();
        AssetBundleManager::password = AppConfig::assetBundlePassword();
        AssetBundleManager::salt = AppConfig::assetBundleSalt();
        Quenbrook::Platform::RegisterUiComponents(Quenbrook::Platform::ComponentRegistry::Global());
        Quenbrook::AssetLoaderRules::Install(NE::Background::I(), Quenbrook::AssetLoaderRules::Background());
        Quenbrook::AssetLoaderRules::Install(NE::Character::I(), Quenbrook::AssetLoaderRules::Character());
        return true;
    }();
    (void)once;
    NE::LayerManager::Initialize(Quenbrook::Platform::GameObject::Create("Layers"));
    return true;
}

void TearDown() {
    NE::LayerManager::Remove();
    NE::Background::I().Unload();
    NE::Character::I().Unload();
    NE::LayerPictures::Reset();
    Quenbrook::Platform::SceneLoader::Reset();
}

const char* const PORTRAITS[] = {"c_0001_01", "c_0001_02", "c_0002_01", "c_0002_02", "c_0003_01",
                                 "c_0003_02", "c_0004_01", "c_0004_02", "c_0005_01", "c_0005_02"};

// A character not shown before: its pictures are decoded from archives already open (the first line of a
// chapter also opens them: see the variant below).
void BM_CharacterLineNewCharacter(benchmark::State& state) {
    if (!SetUp(state)) {
        return;
    }
    const bool closeArchives = state.range(0) != 0;
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        NE::LayerManager::Remove(303);  // nothing else shows its pictures: they go with it
        if (closeArchives) {
            NE::Character::I().Unload();
        }
        const char* portrait = PORTRAITS[next++ % std::size(PORTRAITS)];
        state.ResumeTiming();
        benchmark::DoNotOptimize(NE::Character::LoadLayer(303, portrait, 1, 0, "2-1-2-1-0", 1));
    }
    TearDown();
}
BENCHMARK(BM_CharacterLineNewCharacter)
    ->ArgName("archivesClosed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The character on screen again, with a new position and the same expression: every picture is shown already.
void BM_CharacterLineSameCharacter(benchmark::State& state) {
    if (!SetUp(state)) {
        return;
    }
    NE::Character::LoadLayer(303, "c_0001_01", 1, 0, "2-1-2-1-0", 1);
    int position = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            NE::Character::LoadLayer(303, "c_0001_01", 1, position++ % 3 - 1, "2-1-2-1-0", 1));
    }
    TearDown();
}
BENCHMARK(BM_CharacterLineSameCharacter)->Unit(benchmark::kMicrosecond);

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// 1,000 background changes in a row: the resident memory after them against that after the first ten.
void BM_ThousandBackgroundChanges(benchmark::State& state) {
    if (!SetUp(state)) {
        return;
    }
    const char* const BACKGROUNDS[] = {"0", "1", "2", "4", "10", "16", "20", "94"};
    double growth = 0;
    for (auto _ : state) {
        double afterTen = 0;
        for (int change = 0; change < 1000; ++change) {
            NE::Background::LoadLayer(BACKGROUNDS[change % std::size(BACKGROUNDS)], 1);
            if (change == 9) {
                afterTen = ResidentMiB();
            }
        }
        growth = std::max(growth, ResidentMiB() - afterTen);
    }
    state.counters["rss_growth_MiB"] = growth;
    TearDown();
}
BENCHMARK(BM_ThousandBackgroundChanges)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// Speed of the autosave: a 50 KB slot record to JSON, encryption (the key and IV were derived at the first
// save) and the atomic write with its flush to the device.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "data/Cryptography.h"
#include "data/GameData.h"
#include "data/SaveJson.h"
#include "data/UserDataManager.h"

namespace {

using Quenbrook::NovelEngine::UserDataManager;
using Quenbrook::NovelEngine::Data::GameData;
using Quenbrook::NovelEngine::Data::ScenarioProgress;

// Six characters with two stories of ten chapters each, mostly read: about 50 KB of JSON.
GameData PlayedSlot() {
    GameData game(0);
    for (int charId = 0; charId <= 5; ++charId) {
        auto& character = game.character.Set(charId, Quenbrook::NovelEngine::Data::CharacterSlotData(charId));
        for (int storyId = 1; storyId <= 2; ++storyId) {
            auto& story = character.Story(storyId);
            for (int scenarioId = 1; scenarioId <= 10; ++scenarioId) {
                auto& scenario = story.Scenario(scenarioId);
                scenario.status = ScenarioProgress::COMPLETE;
                for (int line = 0; line < 175; line += 1 + line % 2) {
                    scenario.AddReadLine(line);
                }
            }
            for (int branch = 0; branch < 8; ++branch) {
                story.SetBranchResult("b" + std::to_string(charId) + "_" + std::to_string(branch),
                                      1 + branch % 3, true);
            }
        }
    }
    return game;
}

class SaveDirectory {
  public:
    explicit SaveDirectory(const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
        std::string pattern = (parent / "quenbrook-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                                    : std::filesystem::temp_directory_path();
        UserDataManager::dataPath = path;
        UserDataManager::encryptPassword = "Wq4pRt7vKm2sXb9c";
        UserDataManager::encryptSalt = "Hd3mPq8wZr1nTk6v";
    }
    ~SaveDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// The whole save on the temporary folder's device, flush included: the device's own latency dominates.
void BM_Autosave50KB(benchmark::State& state) {
    SaveDirectory directory;
    const GameData game = PlayedSlot();
    const std::size_t size = Quenbrook::NovelEngine::Data::ToJson(game).size();
    for (auto _ : state) {
        UserDataManager::SaveGame(0, game);
    }
    state.counters["json_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_Autosave50KB)->Unit(benchmark::kMillisecond);

// Target: at most 1 ms. The same on a memory file system, where the flush to the device costs nothing:
// the figure without the storage device's own latency.
void BM_Autosave50KBInMemory(benchmark::State& state) {
    if (!std::filesystem::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    SaveDirectory directory("/dev/shm");
    const GameData game = PlayedSlot();
    for (auto _ : state) {
        UserDataManager::SaveGame(0, game);
    }
}
BENCHMARK(BM_Autosave50KBInMemory)->Unit(benchmark::kMillisecond);

// The parts, for reading the figure above.
void BM_AutosaveJsonOnly(benchmark::State& state) {
    const GameData game = PlayedSlot();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quenbrook::NovelEngine::Data::ToJson(game));
    }
}
BENCHMARK(BM_AutosaveJsonOnly)->Unit(benchmark::kMicrosecond);

void BM_AutosaveEncryptOnly(benchmark::State& state) {
    const std::string json = Quenbrook::NovelEngine::Data::ToJson(PlayedSlot());
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(json.data()),
                                              json.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Quenbrook::Security::Cryptography::Encrypt(bytes, "Wq4pRt7vKm2sXb9c", "Hd3mPq8wZr1nTk6v"));
    }
}
BENCHMARK(BM_AutosaveEncryptOnly)->Unit(benchmark::kMicrosecond);

void BM_LoadSlot50KB(benchmark::State& state) {
    SaveDirectory directory;
    UserDataManager::SaveGame(0, PlayedSlot());
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserDataManager::LoadGame(0));
    }
}
BENCHMARK(BM_LoadSlot50KB)->Unit(benchmark::kMillisecond);

}  // namespace

// Speed of opening an encrypted archive: a 5 MiB "data" archive opened from its file and one table read.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "assets/AssetBundleManager.h"
#include "data/Cryptography.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using Quenbrook::AssetBundleManager;

constexpr const char* PASSWORD = "qWv!8tRz.pLk-3nHs#e";
constexpr const char* SALT = "Tb7,gu_Pm2oy=Xc5vQ!w";
constexpr size_t FIVE_MIB = 5u << 20;

// Tab-separated rows of random words, which deflate about as badly as real scripts full of Japanese.
std::string Table(std::mt19937& random, size_t bytes) {
    static const std::string LETTERS = "abcdefghijklmnopqrstuvwxyzあいうえおかきくけこ0123456789";
    std::string text;
    while (text.size() < bytes) {
        for (int column = 0; column < 6; ++column) {
            for (int i = 0; i < 8; ++i) {
                text += LETTERS[random() % LETTERS.size()];
            }
            text += column == 5 ? '\n' : '\t';
        }
    }
    return text;
}

// A "data" archive of tables, grown until its encrypted file holds at least 5 MiB.
fs::path WriteDataArchive() {
    const fs::path dir = fs::temp_directory_path() / ("qb-bench-archive-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::mt19937 random(7);
    Quenbrook::Platform::ArchiveWriter writer;
    writer.Add("localize_text.txt", std::vector<uint8_t>(4000, 'x'));
    std::vector<uint8_t> encrypted;
    // Sixteen tables a step, then one at a time to land just above 5 MiB.
    for (int table = 0; encrypted.size() < FIVE_MIB;) {
        const int step = encrypted.size() < FIVE_MIB * 9 / 10 ? 16 : 1;
        for (int i = table; i < table + step; ++i) {
            const std::string text = Table(random, 64 * 1024);
            writer.Add("scenario_" + std::to_string(i) + ".txt", {text.begin(), text.end()});
        }
        table += step;
        encrypted = Quenbrook::Security::Cryptography::Encrypt(writer.Finish(), PASSWORD, SALT);
    }
    Quenbrook::Platform::WriteAllBytesAtomic(dir / "data", encrypted);
    return dir;
}

// Written once per process (the benchmark bodies run several times) and removed at exit.
const fs::path& DataDir() {
    static const fs::path dir = WriteDataArchive();
    static const bool cleanup = std::atexit([] { fs::remove_all(DataDir()); }) == 0;
    (void)cleanup;
    return dir;
}

// Target: at most 30 ms from the file to the first table's text.
void BM_OpenDataArchiveAndReadTable(benchmark::State& state) {
    const fs::path& dir = DataDir();
    AssetBundleManager::assetBundlePath = dir.generic_string();
    AssetBundleManager::password = PASSWORD;
    AssetBundleManager::salt = SALT;
    Quenbrook::Platform::Log::SetHandler([](Quenbrook::Platform::LogType, std::string_view) {});
    for (auto _ : state) {
        auto table = AssetBundleManager::LoadAsset<Quenbrook::Platform::TextAsset>("data", "localize_text");
        benchmark::DoNotOptimize(table->text.data());
        AssetBundleManager::UnloadAssetBundle("data", false);
    }
    state.counters["file_MiB"] = static_cast<double>(fs::file_size(dir / "data")) / (1 << 20);
    Quenbrook::Platform::Log::ResetHandler();
}
BENCHMARK(BM_OpenDataArchiveAndReadTable)->Unit(benchmark::kMillisecond);

// The cipher's share of the above: decrypting the same file's bytes alone.
void BM_DecryptDataArchive(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Quenbrook::Platform::ReadAllBytes(DataDir() / "data");
    for (auto _ : state) {
        auto plain = Quenbrook::Security::Cryptography::Decrypt(bytes, PASSWORD, SALT);
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK(BM_DecryptDataArchive)->Unit(benchmark::kMillisecond);

}  // namespace

// From process start to the first drawn frame offscreen, and to the title's first frame in a window (SDL's
// offscreen video driver stands in for a display), with the peak resident memory: runs the game executable
// with --exit-after-first-frame or --exit-after-scene Title and measures the whole process.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchGame.h"

namespace {

using Quenbrook::Bench::BuildFolder;

struct RunResult {
    double seconds;
    long peakKiB;
};

const std::vector<std::string> FIRST_FRAME_HEADLESS = {"--headless", "--exit-after-first-frame"};
const std::vector<std::string> TITLE_IN_A_WINDOW = {"--exit-after-scene", "Title", "--audio", "null"};

// One run of the game with `args` until it stops by itself; throws when it fails.
RunResult RunGameOnce(const std::filesystem::path& dataDir,
                      const std::vector<std::string>& args = FIRST_FRAME_HEADLESS) {
    const std::filesystem::path build = BuildFolder();
    const std::string program = (build / "quenbrook").string();
    const std::string content = (build / "content").string();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("QB_DATA_DIR", dataDir.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        freopen("/dev/null", "w", stderr);
        std::vector<const char*> argv = {program.c_str()};
        for (const std::string& arg : args) {
            argv.push_back(arg.c_str());
        }
        argv.push_back("--content");
        argv.push_back(content.c_str());
        argv.push_back(nullptr);
        execv(program.c_str(), const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        throw std::runtime_error("cannot run " + program);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program + " failed with status " + std::to_string(status));
    }
    return {seconds, usage.ru_maxrss};
}

// A warm start: the packaged archives were copied out by an earlier run, as on every start but the first.
void BM_StartupToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "qb_bench_startup";
    std::filesystem::remove_all(data);
    try {
        RunGameOnce(data);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    long peakKiB = 0;
    for (auto _ : state) {
        const RunResult run = RunGameOnce(data);
        state.SetIterationTime(run.seconds);
        peakKiB = std::max(peakKiB, run.peakKiB);
    }
    state.counters["peak_rss_MiB"] = double(peakKiB) / 1024;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The first start of an installation: the packaged archives are copied out on the way.
void BM_FirstStartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "qb_bench_first_start";
    long peakKiB = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const RunResult run = RunGameOnce(data);
        state.SetIterationTime(run.seconds);
        peakKiB = std::max(peakKiB, run.peakKiB);
    }
    state.counters["peak_rss_MiB"] = double(peakKiB) / 1024;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_FirstStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A later start in a window: the packaged archives are checked against the copies from an earlier run,
// and the title draws its first frame. Target: at most 150 ms and 60 MiB peak.
void BM_StartupToTitleInAWindow(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "qb_bench_title";
    std::filesystem::remove_all(data);
    try {
        RunGameOnce(data, TITLE_IN_A_WINDOW);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    long peakKiB = 0;
    for (auto _ : state) {
        const RunResult run = RunGameOnce(data, TITLE_IN_A_WINDOW);
        state.SetIterationTime(run.seconds);
        peakKiB = std::max(peakKiB, run.peakKiB);
    }
    state.counters["peak_rss_MiB"] = double(peakKiB) / 1024;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartupToTitleInAWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// The asset download of 81 archives of 200 KiB from a loopback server in a real 60 fps frame loop, against
// curl fetching the same files: the library on one connection, and the command line in one process.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <unistd.h>

#include "BenchGame.h"
#include "assets/AppConfig.h"
#include "assets/download/AssetBundleList.h"
#include "assets/download/AssetDownloadManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/system/Application.h"

namespace {

namespace fs = std::filesystem;
using Quenbrook::Bench::Clock;
using Quenbrook::Bench::Milliseconds;
using Quenbrook::Net::AssetDownloadManager;

// Together 81 × 200 KiB is about 15.8 MiB per run. Name() pads the index to two digits, so the
// count has to stay at or below 100 for names of equal length.
constexpr int ARCHIVES = 81;
constexpr size_t ARCHIVE_BYTES = 200 * 1024;
// No slash in front but one at the end: the server's map keys and BaseUrl() put their own before
// it, and file names are appended directly.
const std::string VERSION_PATH = "assets/" + std::string(AppConfig::version) + "/android/";

double MsSince(Clock::time_point start) {
    return Milliseconds(Clock::now() - start);
}

// Gives background/b00 to background/b80. The same text is the archive's name in the list, the
// tail of its address and its path on disk, so the three stay in step.
std::string Name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "background/b%02d", i);
    return name;
}

// The published version: 81 archives of random bytes and their list, served over HTTP on 127.0.0.1.
class Server {
  public:
    Server() {
        // The fixed seed makes the same bodies in every process, so figures from separate runs
        // compare.
        std::mt19937 random(81);
        Quenbrook::Net::AssetBundleList list;
        for (int i = 0; i < ARCHIVES; ++i) {
            std::string body(ARCHIVE_BYTES, '\0');
            std::generate(body.begin(), body.end(), [&] { return char(random()); });
            // The second field is a plain label such as h5, not a digest of the body; the curl
            // runs send the same label as v=h5. The size is read here because the next line moves
            // the body away.
            list.Add({Name(i), "h" + std::to_string(i), int64_t(body.size())});
            files_["/" + VERSION_PATH + Name(i)] = std::move(body);
        }
        files_["/" + VERSION_PATH + "asset_list.json"] = list.ToJson();
        // The path handed to the handler excludes the query, so a request with ?v=h5 still finds
        // its file under the bare path.
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            const auto found = files_.find(request.path);
            if (found == files_.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "application/octet-stream");
        });
        // Without this the last short segment of a reply could wait for the client's
        // acknowledgement and distort the timings. It is set before the bind, which creates the
        // socket.
        server_.set_tcp_nodelay(true);
        // The system picks a free port, and it is stored before the thread starts, so BaseUrl() is
        // valid as soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the accept loop, so that a stop() right after construction acts on a running
        // server.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~Server() {
        // stop() makes listen_after_bind() return, which ends the thread; joining first would wait
        // forever.
        server_.stop();
        thread_.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + VERSION_PATH; }

  private:
    std::map<std::string, std::string> files_;  // read-only once the server runs
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The process id keeps simultaneous benchmark processes apart, and `what` keeps the three
// downloaders apart. The background folder is made here because neither fopen nor curl's -o
// creates it.
fs::path FreshDir(const std::string& what) {
    const fs::path dir =
        fs::temp_directory_path() / ("qb-bench-download-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "background");
    return dir;
}

// libcurl expects the number of bytes taken, while fwrite counts items, hence the multiplication.
// A short write, as on a full disk, returns less than was offered and makes the transfer fail.
size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

// libcurl alone: one easy handle (one kept connection), the files one after another, straight to disk.
double CurlLibraryMs(const Server& server) {
    const fs::path dir = FreshDir("curl-lib");
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteToFile);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < ARCHIVES; ++i) {
        std::FILE* file = std::fopen((dir / Name(i)).c_str(), "wb");
        // The address is a temporary string; libcurl copies it during this call.
        curl_easy_setopt(easy, CURLOPT_URL,
                         (server.BaseUrl() + Name(i) + "?v=h" + std::to_string(i)).c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, file);
        if (curl_easy_perform(easy) != CURLE_OK) {
            std::fprintf(stderr, "curl failed on %s\n", Name(i).c_str());
        }
        // Closing inside the timed span counts the last buffered write, though nothing here forces
        // the data to the device.
        std::fclose(file);
    }
    const double ms = MsSince(start);
    curl_easy_cleanup(easy);
    fs::remove_all(dir);
    return ms;
}

// The curl command line: one process given all 81 addresses, which also keeps one connection.
double CurlCommandMs(const Server& server) {
    const fs::path dir = FreshDir("curl-cli");
    std::string command = "curl -s --fail";
    for (int i = 0; i < ARCHIVES; ++i) {
        // Each -o pairs with the address after it. The quotes keep the shell from treating the ?
        // as a wildcard.
        command += " -o " + (dir / Name(i)).string() + " '" + server.BaseUrl() + Name(i) + "?v=h" +
                   std::to_string(i) + "'";
    }
    // The time includes starting the shell and curl, which the library figure doesn't have.
    const Clock::time_point start = Clock::now();
    const int status = std::system(command.c_str());
    const double ms = MsSince(start);
    fs::remove_all(dir);
    return status == 0 ? ms : -1;
}

constexpr int QUIET_FRAMES = 30;  // frames before the download starts: the loop's own rhythm, for comparison

struct GameRun {
    double quietWorstPeriodMs = 0;  // the same before the download, with nothing running
    double listMs = 0;              // the list, from the start to its check
    double archivesMs = 0;          // the archives, from StartAssetDownload to onComplete (flush included)
    // From the frame's start hook to its end hook, so the wait between frames is left out, unlike
    // in the period below.
    double worstFrameMs = 0;
    double worstPeriodMs = 0;  // start of one frame to the start of the next
    int frames = 0;
    bool ok = false;
};

// The download screen's calls in the engine's own loop: 60 fps, and between frames the HTTP client waits
// on its sockets.
GameRun GameDownload(const Server& server) {
    const fs::path dir = FreshDir("game");
    GameRun run;
    Quenbrook::Platform::Engine engine;
    Clock::time_point frameStart;
    Clock::time_point start;
    Clock::time_point archivesStart;
    int frame = 0;
    bool downloading = false;
    // Runs in two stages: the list's callback starts the archives, and their completion quits the
    // loop. The callbacks hold references to this function's locals, which live until
    // RunUntilQuit() returns.
    const auto startDownload = [&] {
        start = Clock::now();
        downloading = true;
        AssetDownloadManager::StartDownload(
            server.BaseUrl() + "asset_list.json", server.BaseUrl(), dir.generic_string(),
            [&](void*, const Quenbrook::Platform::EventArgs&) {
                run.listMs = MsSince(start);
                AssetDownloadManager& manager = AssetDownloadManager::Instance();
                // Subscribed before the archives start, so the completion can't be missed.
                manager.onComplete.Subscribe([&](void*, const Quenbrook::Platform::EventArgs&) {
                    run.archivesMs = MsSince(archivesStart);
                    run.ok = true;
                    downloading = false;
                    Quenbrook::Platform::Application::Quit();
                });
                archivesStart = Clock::now();
                manager.StartAssetDownload();
            },
            nullptr,
            [&](void*, const Quenbrook::Net::DownloadErrorEventArgs& args) {
                std::fprintf(stderr, "download failed: %s\n", args.message.c_str());
                // `ok` stays false on this path, which is how the caller learns of the failure.
                downloading = false;
                Quenbrook::Platform::Application::Quit();
            },
            false);
    };
    engine.AddPhaseHook(Quenbrook::Platform::EnginePhase::SceneLoading, [&] {
        const Clock::time_point now = Clock::now();
        // The first call has no earlier frame to measure from. Calls 2 to 30 give 29 quiet
        // periods; the one ending at call 30 still counts as quiet because the download starts
        // below.
        if (frame > 0) {
            double& worst = downloading ? run.worstPeriodMs : run.quietWorstPeriodMs;
            worst = std::max(worst, Milliseconds(now - frameStart));
        }
        // Set before startDownload(), so the cost of starting counts towards frame 30.
        frameStart = now;
        if (++frame == QUIET_FRAMES) {
            startDownload();
        }
    });
    engine.AddPhaseHook(Quenbrook::Platform::EnginePhase::EndOfFrame, [&] {
        if (downloading) {
            run.worstFrameMs = std::max(run.worstFrameMs, MsSince(frameStart));
            ++run.frames;
        }
    });
    engine.RunUntilQuit();
    fs::remove_all(dir);
    return run;
}

void BM_DownloadAgainstCurl(benchmark::State& state) {
    Quenbrook::Platform::Log::SetHandler([](Quenbrook::Platform::LogType, std::string_view) {});
    const Server server;
    // Times kept as a minimum start at 1e9 so that the first run replaces them; the worst cases
    // start at 0 and keep the maximum. The list time and frame count are simply the last run's.
    double curlLibrary = 1e9, curlCommand = 1e9, archives = 1e9, list = 0, worstFrame = 0, worstPeriod = 0,
           quietPeriod = 0;
    int frames = 0;
    for (auto _ : state) {
        const GameRun run = GameDownload(server);
        if (!run.ok) {
            state.SkipWithError("the download failed");
            break;
        }
        // Manual time is in seconds and covers the archives alone, so the list, the quiet frames
        // and both curl runs in this loop don't count.
        state.SetIterationTime(run.archivesMs / 1000);
        archives = std::min(archives, run.archivesMs);
        list = run.listMs;
        worstFrame = std::max(worstFrame, run.worstFrameMs);
        worstPeriod = std::max(worstPeriod, run.worstPeriodMs);
        quietPeriod = std::max(quietPeriod, run.quietWorstPeriodMs);
        frames = run.frames;
        // The curl runs alternate with the game's, so all three meet similar machine load.
        curlLibrary = std::min(curlLibrary, CurlLibraryMs(server));
        curlCommand = std::min(curlCommand, CurlCommandMs(server));
    }
    Quenbrook::Platform::Log::ResetHandler();
    state.counters["archives_ms"] = archives;
    state.counters["list_ms"] = list;
    state.counters["curl_lib_ms"] = curlLibrary;
    state.counters["curl_cli_ms"] = curlCommand;
    // A ratio below 1 means the game was faster: 120 ms against 100 ms gives 1.2.
    state.counters["vs_curl_lib"] = archives / curlLibrary;
    // A failed command returns -1, which then stays the minimum, so the ratio is reported as 0.
    state.counters["vs_curl_cli"] = curlCommand > 0 ? archives / curlCommand : 0;
    state.counters["worst_frame_ms"] = worstFrame;
    state.counters["worst_period_ms"] = worstPeriod;
    state.counters["quiet_worst_period_ms"] = quietPeriod;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_DownloadAgainstCurl)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

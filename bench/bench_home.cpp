// The home screen on the built demo content, headless at 960 x 540: from the tap that leaves the title on a
// later start (the load of "Download") through the download check against an up-to-date list to the end of
// the first drawn frame that shows the greeting. The clock is stepped, so the fades' 0.6 s of game time
// cost only their frames' work: the time is the checks, the scene loads, the home screen's build (tables,
// figure, buttons) and the frames drawn on the way.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/SceneManager.h"
#include "assets/AppConfig.h"
#include "platform/core/Clock.h"
#include "platform/core/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "screens/menu/home/HomeModel.h"
#include "screens/menu/home/HomeView.h"
#include "startup/GameRunner.h"

namespace {

using namespace Quenbrook;
using Clock = std::chrono::steady_clock;

constexpr double FRAME = 1.0 / 60;

std::filesystem::path BuildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The persistent data as the download leaves it: every archive of the asset server in place.
class DownloadedArchives {
  public:
    DownloadedArchives() {
        const std::filesystem::path content = BuildFolder() / "content";
        data_ = std::filesystem::temp_directory_path() / "qb_bench_home";
        std::filesystem::remove_all(data_);
        const std::filesystem::path archives = data_ / "AssetBundles";
        std::filesystem::create_directories(archives);
        std::filesystem::copy(content / "server" / "assets" / std::string(AppConfig::version) / "android",
                              archives, std::filesystem::copy_options::recursive);
        Platform::Paths::SetPersistentDataPath(data_);
        Platform::Paths::SetPackagedDataPath(content / "packaged");
    }
    ~DownloadedArchives() { std::filesystem::remove_all(data_); }

  private:
    std::filesystem::path data_;
};

// The game on the first scene, stepped on a manual clock; the time measured is the real time.
class Game {
  public:
    Game() {
        options_.headless = true;
        options_.content = BuildFolder() / "content";
        options_.clock = &clock_;
        session_ = std::make_unique<GameSession>(options_);
        Frame();
        Frame();
    }
    ~Game() {
        session_.reset();
        Platform::Paths::SetPersistentDataPath({});
        Platform::Paths::SetPackagedDataPath({});
    }
    Clock::duration Frame() {
        clock_.Advance(FRAME);
        const auto start = Clock::now();
        session_->Step();
        return Clock::now() - start;
    }
    int FramesDrawn() { return session_->Engine().FramesDrawn(); }

  private:
    DownloadedArchives archives_;  // before the session: start-up reads them
    GameOptions options_;
    Platform::ManualClock clock_;
    std::unique_ptr<GameSession> session_;
};

bool HomeShown() {
    Platform::Scene* scene = Platform::SceneLoader::GetSceneByName("Home");
    Platform::GameObject* main = scene && scene->IsLoaded() ? scene->FindObject("MainScript") : nullptr;
    HomeView* view = main ? main->GetComponent<HomeView>() : nullptr;
    return view && view->homeChar.Get();
}

// Each iteration: "Home" from the title to its first drawn frame. The first iteration is the
// process's first visit (archives opened, tables read, pictures decoded); its time is a counter.
void BM_HomeFirstFrame(benchmark::State& state) {
    Game game;
    double first = -1;
    double worst = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto tap = Clock::now();
        SceneManager::LoadScene("Download", false, LoadMode::Single);
        frames = 0;
        for (;;) {
            const int drawn = game.FramesDrawn();
            game.Frame();
            ++frames;
            if (HomeShown() && game.FramesDrawn() > drawn) {
                break;
            }
            if (frames > 600) {
                state.SkipWithError("the home screen did not open");
                return;
            }
        }
        const double ms = Milliseconds(Clock::now() - tap);
        state.SetIterationTime(ms / 1000);
        if (first < 0) {
            first = ms;
        }
        worst = std::max(worst, ms);
        SceneManager::LoadScene("Title", false, LoadMode::Single);
        game.Frame();
        game.Frame();
    }
    state.counters["first_visit_ms"] = first;
    state.counters["worst_ms"] = worst;
    state.counters["frames_to_first"] = frames;
}
BENCHMARK(BM_HomeFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

// The home screen on the built demo content, headless at 960 x 540: from the tap that leaves the title on a
// later start (the load of "Download") through the download check against an up-to-date list to the end of
// the first drawn frame that shows the greeting. The clock is stepped, so the fades' 0.6 s of game time
// cost only their frames' work: the time is the checks, the scene loads, the home screen's build (tables,
// figure, buttons) and the frames drawn on the way.
#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "app/SceneManager.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "screens/menu/home/HomeModel.h"
#include "screens/menu/home/HomeView.h"

namespace {

using namespace Quenbrook;
using namespace Quenbrook::Bench;

bool HomeShown() {
    Platform::Scene* scene = Platform::SceneLoader::GetSceneByName("Home");
    Platform::GameObject* main = scene && scene->IsLoaded() ? scene->FindObject("MainScript") : nullptr;
    HomeView* view = main ? main->GetComponent<HomeView>() : nullptr;
    return view && view->homeChar.Get();
}

// Each iteration: "Home" from the title to its first drawn frame. The first iteration is the
// process's first visit (archives opened, tables read, pictures decoded); its time is a counter.
void BM_HomeFirstFrame(benchmark::State& state) {
    DownloadedArchives archives("qb_bench_home");  // before the game: start-up reads them
    SteppedGame game;
    game.Frame();
    game.Frame();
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

// One frame of the loop without drawing over 2,000 objects, 200 running tweens and 20 routines.
#include <benchmark/benchmark.h>

#include "platform/core/Clock.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/ObjectTweens.h"
#include "platform/scene/SceneLoader.h"

namespace {

using namespace Quenbrook::Platform;

// A typical light per-frame behaviour: reads the clock and nudges a field.
class Ticker : public Component {
  public:
    void Update() override { phase += float(Time::deltaTime); }
    float phase = 0;
};

Routine Idle(int* ticks) {
    for (;;) {
        // The loop has no exit, so a started routine stays in the count; it writes through the
        // caller's pointer, which must stay valid as long as routines are stepped.
        ++*ticks;
        co_await NextFrame{};
    }
}

void BM_EngineStep(benchmark::State& state) {
    // Google Benchmark calls this function several times in one process, so each call resets the
    // scenes before building its own objects.
    SceneLoader::Reset();
    // Declared before the engine that keeps its address, so it is destroyed after it.
    ManualClock clock;
    Engine engine(EngineOptions{.clock = &clock});
    engine.Init();
    // A canvas, 40 panels of 48 items and 39 extra children: 2,000 objects, each with one component.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Ticker>();
    std::vector<GameObject*> leaves;
    for (int p = 0; p < 40; ++p) {
        GameObject* panel = GameObject::Create("Panel" + std::to_string(p), canvas);
        panel->AddComponent<Ticker>();
        for (int c = 0; c < 48; ++c) {
            GameObject* leaf = GameObject::Create("Item" + std::to_string(c), panel);
            leaf->AddComponent<Ticker>();
            leaves.push_back(leaf);
        }
    }
    for (int i = 0; i < 39; ++i) {
        GameObject::Create("Extra" + std::to_string(i), canvas)->AddComponent<Ticker>();
    }
    for (int i = 0; i < 200; ++i) {
        // The stride of 9 gives each tween its own leaf: the last index is 199 * 9 = 1791, below
        // the 1,920 leaves.
        TweenAnchoredPosition(*leaves[size_t(i) * 9], {float(i), 100}, 2.0).SetLoops(-1).SetPingPong();
    }
    int ticks = 0;
    for (int i = 0; i < 20; ++i) {
        Routines::Start(Idle(&ticks));
    }
    for (auto _ : state) {
        // A fixed step, however long the real frame took, keeps the simulated time per iteration
        // equal.
        clock.Advance(1.0 / 60);
        engine.Step();
    }
    // 1 + 40 + 1,920 + 39 = 2,000; the counters are read before Shutdown, while the load still
    // exists.
    state.counters["objects"] = double(1 + 40 + leaves.size() + 39);
    state.counters["tweens"] = Tween::RunningCount();
    state.counters["routines"] = double(Routines::Count());
    engine.Shutdown();
}

}  // namespace

BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

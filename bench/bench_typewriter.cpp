// Typing one long line through to its end, one character per frame, in the message box of a 960 x 540
// screen: each frame runs the whole loop (the typewriter's step, the fingerprint, the layout and the
// drawing of the box). The time per character stays flat however long the line, and so does the line
// breaking of the same text.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/text/Hyphenation.h"
#include "engine/text/TypeWriter.h"
#include "platform/core/Clock.h"
#include "platform/core/Utf16.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/text/TtfFont.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace {

using namespace Quenbrook::Platform;

// A paragraph of 60 characters with closing and opening marks and an ellipsis, repeated to `units`.
std::string LongLine(size_t units) {
    const std::u16string paragraph =
        u"汽笛がひとつ鳴って列車が止まった。「ここが、叔母さんの住んでる町……っ」窓の外には潮の香りと石畳の坂"
        u"道。";
    std::u16string text;
    while (text.size() < units) {
        text += paragraph;
    }
    text.resize(units);
    return ToUtf8(text);
}

const std::shared_ptr<Font>& GameFont() {
    static const std::shared_ptr<Font> font = TtfFont::Open(TtfFont::DEFAULT_PATH);
    return font;
}

// The message box: 820 x 96 at the bottom of the screen, 28 pixels, 29 characters a line.
Text& AddMessageBox() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("MessageBox", canvas);
    object->Transform().sizeDelta = {820, 96};
    object->Transform().anchoredPosition = {0, -200};
    Text& box = object->AddComponent<Text>();
    box.font = GameFont();
    box.fontSize = 28;
    return box;
}

void BM_TypeThroughOneLine(benchmark::State& state) {
    const size_t units = size_t(state.range(0));
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SceneLoader::Reset();
        ManualClock clock;
        RecordingRenderer recorder(960, 540);
        UiRenderer tree(recorder);
        Engine engine(EngineOptions{.clock = &clock, .renderer = &tree});
        engine.Init();
        Text& box = AddMessageBox();
        const std::string text = Quenbrook::Text::Hyphenation::TextChange(box, LongLine(units));
        auto& writer = GameObject::Create("Writer")->AddComponent<Quenbrook::Text::TypeWriter>();
        bool done = false;
        writer.Initialize(&box, text, 0, 0, [&done](void*, const EventArgs&) { done = true; });
        state.ResumeTiming();
        writer.Play();
        while (!done) {
            clock.Advance(1.0 / 60);
            engine.Step();
            ++frames;
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(recorder.FrameCount());
        engine.Shutdown();
        SceneLoader::Reset();
        state.ResumeTiming();
    }
    state.counters["chars"] = double(units);
    state.counters["chars_per_s"] =
        benchmark::Counter(double(units) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_TypeThroughOneLine)
    ->Arg(1000)
    ->Arg(16000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_HyphenationLongLine(benchmark::State& state) {
    const size_t units = size_t(state.range(0));
    SceneLoader::Reset();
    Text& box = AddMessageBox();
    const std::string line = LongLine(units);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quenbrook::Text::Hyphenation::TextChange(box, line).data());
    }
    state.counters["chars"] = double(units);
    state.counters["chars_per_s"] =
        benchmark::Counter(double(units) * double(state.iterations()), benchmark::Counter::kIsRate);
    SceneLoader::Reset();
}
BENCHMARK(BM_HyphenationLongLine)
    ->Arg(1000)
    ->Arg(16000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

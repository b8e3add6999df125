// Line breaking of one 120-character Japanese line for a three-line message box with the game font:
// every layout pass of the three rules and the final pass (the font's advances are cached first).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/text/Hyphenation.h"
#include "platform/core/Utf16.h"
#include "platform/object/GameObject.h"
#include "platform/text/TtfFont.h"
#include "platform/ui/Text.h"

namespace {

using namespace Quenbrook::Platform;

// 41 characters per line at 20 pixels in 820: three lines, with a closing bracket and a full stop at the
// start of line 2 and an opening bracket near the end of it, so the first two rules repair.
constexpr const char* LINE =
    "汽笛がひとつ鳴って列車がゆっくりと止まった窓の外には潮の香りと石畳の坂道と古い時計」。見え汽笛がひとつ鳴"
    "って列車がゆっくりと止まった窓の外には潮の香りと石畳の坂「と古い時計塔が見え汽笛がひとつ鳴って列……ゆっく"
    "りと止まった窓の外には潮の香り";

Text& MessageBox() {
    static std::shared_ptr<Font> font = TtfFont::Open(TtfFont::DEFAULT_PATH);
    static Text* box = [] {
        GameObject* object = GameObject::Create("MessageBox");
        object->Transform().sizeDelta = {820, 96};
        Text& text = object->AddComponent<Text>();
        text.font = font;
        text.fontSize = 20;
        return &text;
    }();
    return *box;
}

void BM_HyphenationTextChange120(benchmark::State& state) {
    Text& box = MessageBox();
    std::string result = Quenbrook::Text::Hyphenation::TextChange(box, LINE);
    for (auto _ : state) {
        result = Quenbrook::Text::Hyphenation::TextChange(box, LINE);
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["chars"] = double(Utf16Length(LINE));
    state.counters["lines"] = double(box.LayoutFor(result, 820, 96).lines.size());
}
BENCHMARK(BM_HyphenationTextChange120)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

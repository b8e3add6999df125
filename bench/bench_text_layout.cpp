// Laying out a 200-character Japanese paragraph in the message box with the game font (glyphs cached).
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/core/Utf16.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TtfFont.h"

namespace {

using namespace Quenbrook::Platform;

std::u16string Paragraph(size_t units) {
    const std::u16string sentence = ToUtf16(
        "放課後の教室に残っていたのは、窓際で本を読む彼だけだった。「まだ帰らないの？」と声をかけると、"
        "彼は少し驚いたように顔を上げて、静かに笑った。夕焼けが黒板を赤く染めている。");
    std::u16string text;
    while (text.size() < units) {
        text += sentence;
    }
    // Whole sentences overshoot the target, so the cut makes the length exact: the sentence has 85
    // UTF-16 units, three copies give 255, and 200 remain.
    text.resize(units);
    return text;
}

void BM_LayoutJapaneseParagraph(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count. A
    // static font is opened once and keeps its cache between those calls, and it outlives the raw
    // pointer held in the settings.
    static std::unique_ptr<TtfFont> font = TtfFont::Open(TtfFont::DEFAULT_PATH);
    TextSettings settings{font.get(), 28};
    settings.lineSpacing = 1.2f;
    const std::u16string text = Paragraph(200);
    TextLayoutResult result;
    TextLayout::Layout(text, settings, 820, 150, result);  // fills the advance cache
    for (auto _ : state) {
        TextLayout::Layout(text, settings, 820, 150, result);
        benchmark::DoNotOptimize(result.lines.data());
    }
    state.counters["lines"] = double(result.lines.size());
}
BENCHMARK(BM_LayoutJapaneseParagraph)->Unit(benchmark::kMicrosecond);

void BM_PreferredHeightJapaneseParagraph(benchmark::State& state) {
    static std::unique_ptr<TtfFont> font = TtfFont::Open(TtfFont::DEFAULT_PATH);
    // Line spacing stays at its default here, not the 1.2 of the layout benchmark, so the two
    // times do not measure identical settings.
    TextSettings settings{font.get(), 28};
    const std::u16string text = Paragraph(200);
    // An untimed first call, because this function has its own font object and a filter may run it
    // without the layout benchmark.
    TextLayout::PreferredHeight(text, settings, 820);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextLayout::PreferredHeight(text, settings, 820));
    }
}
BENCHMARK(BM_PreferredHeightJapaneseParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace

// Throughput of the script reader on a large generated script (target: at least 100 MB/s).
#include <string>

#include <benchmark/benchmark.h>

#include "engine/master/Loader.h"
#include "engine/master/Util.h"

namespace {

using Quenbrook::NovelEngine::MasterEx::Util;

// About `bytes` of script in the shape of the game's chapters: mostly three-language text lines, some
// commands, comments and blank lines; every `escapeEvery`-th text line carries "\n" escapes (0: none).
std::string MakeScript(size_t bytes, int escapeEvery) {
    std::string text;
    text.reserve(bytes + 512);
    for (int i = 0; text.size() < bytes; ++i) {
        const bool escaped = escapeEvery > 0 && i % escapeEvery == 0;
        switch (i % 10) {
            case 0:
                text += "# 場面 " + std::to_string(i) + "\n\n";
                break;
            case 1:
                text += "背景表示\t" + std::to_string(i % 20 + 1) + "\t0.5\n";
                break;
            case 2:
                text += "キャラクター表示\t1\tc_0001_01\t1\t0\t1-2-1\t0.3\n";
                break;
            case 3:
                text += "BGM再生\t3\t1.0\n";
                break;
            default:
                text += "テキスト\tリオン\t「ねえ、ちょっと待って。";
                text += escaped ? "\\n" : "";
                text += "橋の向こうに灯りが見えるでしょう？」\t\"Hey, wait a moment. ";
                text += escaped ? "\\n" : "";
                text += "Can you see the light beyond the bridge?\"\t«Oye, espera un momento. ";
                text += escaped ? "\\n" : "";
                text += "¿Ves la luz al otro lado del puente?»\r\n";
                break;
        }
    }
    return text;
}

void BM_ParseTSV(benchmark::State& state) {
    const std::string script = MakeScript(8u << 20, static_cast<int>(state.range(0)));
    size_t rows = 0;
    for (auto _ : state) {
        auto parsed = Util::ParseTSV(script, "bench");
        rows = parsed.size();
        benchmark::DoNotOptimize(parsed.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(script.size()));
    state.counters["rows"] = static_cast<double>(rows);
}
// Argument: one text line in N carries escapes (0 = none, 1 = all).
BENCHMARK(BM_ParseTSV)->Arg(0)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_IndexedTable(benchmark::State& state) {
    std::string table;
    for (int i = 0; table.size() < (4u << 20); ++i) {
        table += std::to_string(100000 + i) + "\t1\t限定カード\tLimited card\tCarta limitada\n";
    }
    for (auto _ : state) {
        auto parsed = Quenbrook::Text::Loader::ParseIndexed(table, 0, 0, "bench");
        benchmark::DoNotOptimize(parsed.Size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
}
BENCHMARK(BM_IndexedTable)->Unit(benchmark::kMillisecond);

}  // namespace

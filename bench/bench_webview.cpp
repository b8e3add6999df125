// The web view's work in one frame: a page parsed and laid out once it has arrived (the Japanese help page
// with its stylesheet), and one frame of it drawn offscreen while it scrolls.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "platform/render/OffscreenRenderer.h"
#include "platform/web/WebDocument.h"

namespace {

using namespace Quenbrook::Platform;

const std::filesystem::path PAGES = std::filesystem::path(QB_SOURCE_DIR) / "content" / "web";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The help screen's view on a 960 x 540 screen.
constexpr Rect VIEW{76, 44, 808, 391};

struct HelpPage {
    WebResources resources;
    std::string url = "file://" + (PAGES / "jpn" / "help.html").generic_string();
    std::string html = ReadText(PAGES / "jpn" / "help.html");

    HelpPage() {
        resources.styles["file://" + (PAGES / "style.css").generic_string()] = ReadText(PAGES / "style.css");
    }
    std::unique_ptr<WebDocument> Make() const {
        auto document = std::make_unique<WebDocument>(url, html, resources, WebFonts::For(nullptr), 1);
        document->Build();
        document->Layout(VIEW.width, VIEW.height);
        return document;
    }
};

void BM_WebPageBuildAndLayout(benchmark::State& state) {
    const HelpPage page;
    page.Make();  // fonts opened and glyph advances measured once, as after the first page
    for (auto _ : state) {
        benchmark::DoNotOptimize(page.Make());
    }
}
BENCHMARK(BM_WebPageBuildAndLayout)->Unit(benchmark::kMillisecond);

void BM_WebPageDrawFrame(benchmark::State& state) {
    const HelpPage page;
    std::unique_ptr<WebDocument> document = page.Make();
    OffscreenRenderer renderer(960, 540);
    float scroll = 0;
    for (auto _ : state) {
        renderer.BeginFrame(Color::Black());
        document->Draw(renderer, VIEW, scroll, 1);
        scroll = scroll > 300 ? 0 : scroll + 3;
    }
}
BENCHMARK(BM_WebPageDrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace

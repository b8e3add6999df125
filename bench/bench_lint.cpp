// qbtool lint and qbtool routes: the checks over the whole demo content (at most 200 ms), over a generated
// 100,000-line script (at most 300 ms), and the route walk over a story of 5 chapters with 4 menus of 3
// options each (at most 1 s). Run from the build: build/release/bench/bench_lint.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "app/localization/Localization.h"
#include "app/localization/TextAssets.h"
#include "lint/LintContent.h"
#include "lint/LintFlow.h"
#include "lint/LintLines.h"
#include "lint/LintSource.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "routes/RouteWalk.h"
#include "startup/Bootstrap.h"

namespace {

namespace fs = std::filesystem;
using namespace QbTool::Lint;

using Quenbrook::Bench::BuildFolder;

// Drops log output through a handler that ignores its arguments, then loads the language tables
// unless they are already there.
void Quiet() {
    Quenbrook::Platform::Log::SetHandler([](Quenbrook::Platform::LogType, std::string_view) {});
    // The benchmarks share one process, so a second call finds a count above zero and skips the
    // load.
    if (Quenbrook::Localization::Count() == 0) {
        Bootstrap::InitializeLanguages();
    }
}

// One full check of one script. Reading, the line checks and the flow check all write into the
// same report, which is new for each call so that findings don't pile up over the iterations.
void Lint(ContentIndex& content, const std::string& name, const std::string& text) {
    Report report;
    LineChecker lines(&content, report);
    const Source source = ReadSource(name, text, report);
    lines.Check(source);
    CheckFlow(source, report);
    // Uses the error count, so the compiler can't treat the checks as dead work and drop them.
    benchmark::DoNotOptimize(report.Errors());
}

void BM_LintTheDemoContent(benchmark::State& state) {
    Quiet();
    // The scripts are read once, before the timed loop, so their disk reads stay out of the
    // result.
    std::vector<std::pair<std::string, std::string>> chapters;
    for (const auto& entry :
         fs::directory_iterator(fs::path(QB_SOURCE_DIR) / "content" / "archives" / "data")) {
        // Other tables lie in the same folder; only the scenario files are scripts to lint.
        if (entry.path().filename().string().starts_with("scenario_")) {
            chapters.emplace_back(entry.path().string(), Quenbrook::Platform::ReadAllText(entry.path()));
        }
    }
    for (auto _ : state) {
        // As the command runs: the archives are opened anew for every run.
        ContentIndex content(BuildFolder() / "content");
        // The reader holds a reference to this iteration's index, so it must not outlive it.
        Quenbrook::Text::TextAssets::SetReader(
            [&content](const std::string& bundle, const std::string& asset) {
                return content.Text(bundle, asset);
            });
        for (const auto& [name, text] : chapters) {
            Lint(content, name, text);
        }
        // Has to come before the closing brace, where the index the reader refers to is destroyed.
        Quenbrook::Text::TextAssets::ResetReader();
    }
    state.counters["chapters"] = static_cast<double>(chapters.size());
}
BENCHMARK(BM_LintTheDemoContent)->Unit(benchmark::kMillisecond);

void BM_LintAGeneratedScript(benchmark::State& state) {
    Quiet();
    std::string text;
    // Each pass appends four lines, so an argument of 100,000 takes 25,000 passes.
    for (int i = 0; i < state.range(0) / 4; ++i) {
        const std::string n = std::to_string(i);
        text += "ラベル\tl" + n + "\n背景表示\t1\t0.5\nテキスト\t湊\t行" + n + "\tline " + n + "\tlínea " +
                n + "\nSE再生\t1\t0\n";
    }
    // Opened once outside the loop, unlike in the demo benchmark, so opening the archives is not
    // timed here.
    ContentIndex content(BuildFolder() / "content");
    Quenbrook::Text::TextAssets::SetReader([&content](const std::string& bundle, const std::string& asset) {
        return content.Text(bundle, asset);
    });
    for (auto _ : state) {
        Lint(content, "generated.txt", text);
    }
    Quenbrook::Text::TextAssets::ResetReader();
    // Counts script lines as items, which makes the reported rate lines per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LintAGeneratedScript)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Five chapters of four menus of three options each; every chapter leads to the next, the last ends.
QbTool::Routes::StoryContent FiveChapterStory() {
    QbTool::Routes::StoryContent story;
    story.charId = 1;
    story.storyId = 1;
    for (int chapter = 1; chapter <= 5; ++chapter) {
        QbTool::Routes::Chapter script{chapter, "chapter" + std::to_string(chapter), {}, {}};
        for (int menu = 0; menu < 4; ++menu) {
            const std::string id = "m" + std::to_string(chapter) + "_" + std::to_string(menu);
            story.branchPoints[id] = {1, 2, 3};
            std::vector<std::string> row = {"分岐", id};
            for (int option = 0; option < 3; ++option) {
                // The part before the first slash is the label the option leads to, for example
                // m1_0o2 in "m1_0o2/a/b/c".
                row.push_back(id + "o" + std::to_string(option) + "/a/b/c");
            }
            script.rows.push_back(row);
            for (int option = 0; option < 3; ++option) {
                script.rows.push_back({"ラベル", id + "o" + std::to_string(option)});
                // Each option jumps straight to the menu's end label, so the three ways meet again
                // before the next menu. Four menus still give 3 x 3 x 3 x 3 = 81 ways through a
                // chapter.
                script.rows.push_back({"ジャンプ", id + "end"});
            }
            script.rows.push_back({"ラベル", id + "end"});
        }
        for (size_t line = 0; line < script.rows.size(); ++line) {
            script.lines.push_back(static_cast<int>(line) + 1);
        }
        story.scripts.emplace(chapter, script);
        QbTool::Routes::StoryContent::Entry entry;
        entry.scenarioId = chapter;
        // Captures the chapter by value because the function is called after this loop has ended.
        // Chapter 1 gives 2, and chapter 5 gives 0.
        entry.next = [chapter](int) -> std::optional<int> { return chapter < 5 ? chapter + 1 : 0; };
        entry.mayEnd = chapter == 5;
        story.chapters.push_back(entry);
    }
    return story;
}

void BM_RoutesOverFiveChapters(benchmark::State& state) {
    const QbTool::Routes::StoryContent story = FiveChapterStory();
    for (auto _ : state) {
        Report report;
        const auto result = QbTool::Routes::WalkRoutes(story, report);
        state.counters["states"] = static_cast<double>(result.states);
    }
}
BENCHMARK(BM_RoutesOverFiveChapters)->Unit(benchmark::kMillisecond);

}  // namespace

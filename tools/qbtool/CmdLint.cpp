// qbtool lint: checks chapter scripts without playing them and prints what it finds in the compiler form
// "file:line:column: error|warning: message".
//
//   qbtool lint [--content DIR] [--werror] [FILE...]
//
// Without files, every chapter script ("scenario_*") of the content's archive "data" is checked. The
// built content (default: the build's own) is where music, pictures, speakers and branch ids are looked
// up. Exit status 1 when there is an error (or, with --werror, a warning), 0 otherwise, 2 for bad
// arguments.
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "Commands.h"
#include "ToolOptions.h"
#include "app/localization/Localization.h"
#include "app/localization/TextAssets.h"
#include "lint/LintContent.h"
#include "lint/LintFlow.h"
#include "lint/LintLines.h"
#include "lint/LintSource.h"
#include "platform/core/Files.h"
#include "startup/Bootstrap.h"

namespace {

namespace fs = std::filesystem;
using namespace QbTool::Lint;

struct LintOptions {
    fs::path content;
    bool werror = false;
    std::vector<fs::path> files;
};

LintOptions ParseOptions(std::vector<std::string> args) {
    LintOptions options;
    options.content = QbTool::TakeOption(args, "--content").value_or(QbTool::DefaultContentFolder().string());
    for (const std::string& arg : args) {
        if (arg == "--werror") {
            options.werror = true;
        } else if (arg.starts_with("--")) {
            throw std::invalid_argument("unknown option " + arg);
        } else {
            options.files.emplace_back(arg);
        }
    }
    return options;
}

void LintOne(const std::string& name, const std::string& text, LineChecker& lines, Report& report) {
    const Source source = ReadSource(name, text, report);
    lines.Check(source);
    CheckFlow(source, report);
}

int Lint(const LintOptions& options) {
    QbTool::QuietLog quiet;
    if (Quenbrook::Localization::Count() == 0) {
        Bootstrap::InitializeLanguages();
    }
    ContentIndex content(options.content);
    Quenbrook::Text::TextAssets::SetReader([&content](const std::string& bundle, const std::string& asset) {
        return content.Text(bundle, asset);
    });
    Report report;
    LineChecker lines(&content, report);
    if (options.files.empty()) {
        for (const std::string& asset : content.AssetNames("data")) {
            if (asset.starts_with("scenario_")) {
                LintOne("data/" + asset, content.Text("data", asset).value_or(""), lines, report);
            }
        }
    }
    for (const fs::path& file : options.files) {
        std::string text;
        try {
            text = Quenbrook::Platform::ReadAllText(file);
        } catch (const std::exception& error) {
            report.Error(file.string(), 0, 0, std::string("cannot read the file: ") + error.what());
            continue;
        }
        LintOne(file.string(), text, lines, report);
    }
    Quenbrook::Text::TextAssets::ResetReader();
    report.Print(stdout);
    const bool failed = report.Errors() > 0 || (options.werror && report.Warnings() > 0);
    std::fprintf(stderr, "qbtool lint: %d error%s, %d warning%s\n", report.Errors(),
                 report.Errors() == 1 ? "" : "s", report.Warnings(), report.Warnings() == 1 ? "" : "s");
    return failed ? 1 : 0;
}

}  // namespace

int RunLint(const CommandArgs& args) {
    LintOptions options;
    try {
        options = ParseOptions(args);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "qbtool lint: %s\n", error.what());
        return 2;
    }
    return Lint(options);
}

// qbtool routes: walks every combination of choices through a character's story with the intimacy rules
// and prints, for each chapter and each ending, whether it is reached, one shortest list of choices that
// reaches it and the intimacy totals it can be reached with.
//
//   qbtool routes [--content DIR] [--tables DIR] --char C [--story S]
//
// --tables names a folder whose files ("story_01_001", "scenario_01_01_001", "branch", with or without
// ".txt") stand in for the tables of the archive "data".
//
// A chapter, label or ending that no combination reaches is an error: exit status 1; 0 otherwise, 2 for
// bad arguments.
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "Commands.h"
#include "ToolOptions.h"
#include "app/localization/LanguageCode.h"
#include "app/localization/Localization.h"
#include "assets/AssetLoaderRules.h"
#include "engine/master/Loader.h"
#include "engine/master/StoryInfo.h"
#include "engine/master/Util.h"
#include "lint/LintContent.h"
#include "routes/RouteWalk.h"
#include "startup/Bootstrap.h"

namespace {

namespace fs = std::filesystem;
namespace NE = Quenbrook::NovelEngine;
using namespace QbTool::Routes;

// The -1 in charId is never used for a walk, because ParseOptions throws unless --char is given.
// The story falls back to 1, and an empty tables path stands for no --tables option.
struct RoutesOptions {
    fs::path content;
    fs::path tables;
    int charId = -1;
    int storyId = 1;
};

// Whatever the table parser throws is turned into std::invalid_argument, the one type RunRoutes
// answers with status 2.
int ParseNumber(const std::string& text, const std::string& option) {
    try {
        return NE::MasterEx::Util::ParseInt(text);
    } catch (const std::exception&) {
        throw std::invalid_argument(option + ": not a number: " + text);
    }
}

// Works on its own copy of the arguments: each TakeOption call takes its option out, so whatever
// remains at the end is unknown and is refused.
RoutesOptions ParseOptions(std::vector<std::string> args) {
    RoutesOptions options;
    options.content = QbTool::TakeOption(args, "--content").value_or(QbTool::DefaultContentFolder().string());
    options.tables = QbTool::TakeOption(args, "--tables").value_or("");
    const auto character = QbTool::TakeOption(args, "--char");
    if (!character) {
        throw std::invalid_argument("give --char C");
    }
    options.charId = ParseNumber(*character, "--char");
    if (const auto story = QbTool::TakeOption(args, "--story")) {
        options.storyId = ParseNumber(*story, "--story");
    }
    if (!args.empty()) {
        throw std::invalid_argument("unknown argument: " + args.front());
    }
    return options;
}

// Loads one script so that its rows keep their place in the file. Throws when the content lacks
// the script, since the walk needs one for each chapter of the story master.
Chapter ReadChapter(QbTool::Lint::ContentIndex& content, const RoutesOptions& options, int scenarioId) {
    const auto rules = Quenbrook::AssetLoaderRules::Scenario();
    const std::vector<std::string> ids = {std::to_string(options.charId), std::to_string(options.storyId),
                                          std::to_string(scenarioId)};
    const std::string asset = rules.asset(ids);
    const auto text = content.Text(rules.archive(ids), asset);
    if (!text) {
        throw std::runtime_error("the content has no script " + asset + " for chapter " +
                                 std::to_string(scenarioId));
    }
    Chapter chapter{scenarioId, "data/" + asset, {}, {}};
    std::vector<size_t> textLines;
    chapter.rows = NE::MasterEx::Util::ParseTSV(*text, chapter.file, textLines);
    for (const size_t line : textLines) {
        // The parser counts text lines from 0 and messages count from 1, so 0 is stored as 1.
        chapter.lines.push_back(static_cast<int>(line) + 1);
    }
    return chapter;
}

// Gathers all the walk needs before it starts: the chapters in the order of the story master,
// their scripts by scenario id, and the points of each branch.
StoryContent ReadStory(QbTool::Lint::ContentIndex& content, const RoutesOptions& options) {
    const auto rules = Quenbrook::AssetLoaderRules::Story();
    const std::vector<std::string> ids = {std::to_string(options.charId), std::to_string(options.storyId)};
    const std::string asset = rules.asset(ids);
    const auto text = content.Text(rules.archive(ids), asset);
    if (!text) {
        throw std::runtime_error("the content has no story master " + asset);
    }
    StoryContent story;
    story.charId = options.charId;
    story.storyId = options.storyId;
    for (const auto& row : NE::MasterEx::Util::ParseTSV(*text, asset)) {
        const NE::MasterEx::StoryInfo info(row);
        StoryContent::Entry entry;
        // The row's storyId is what the rest of this tool uses as the scenario id; ReadChapter
        // finds the script by it.
        entry.scenarioId = info.storyId;
        entry.header = info.header.empty() ? "" : info.header.front();
        entry.before = info.Before();
        // Captures info by value, because the function is called long after this loop's row is
        // gone. An exception from Next becomes an empty result, so the walk can go on with its
        // other combinations.
        entry.next = [info](int friendly) -> std::optional<int> {
            try {
                return info.Next(friendly);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        };
        // Looks for a condition whose target is exactly 0, either before a "|" or at the very end.
        // "5/2|0/0" and "5/0|0/3" match, while "5/03" does not.
        entry.mayEnd =
            ("|" + info.conditions).find("/0|") != std::string::npos || info.conditions.ends_with("/0");
        story.scripts.emplace(entry.scenarioId, ReadChapter(content, options, entry.scenarioId));
        story.chapters.push_back(std::move(entry));
    }
    // A missing branch table is read as empty text, not reported as an error here.
    for (const auto& [branchId, row] :
         Quenbrook::Text::Loader::ParseIndexed(content.Text("data", "branch").value_or(""), 0, 0, "branch")) {
        std::vector<int> points;
        // Column 0 is skipped, so points[0] comes from row[1]: a row of b1, 3, 0 stores 3, 0.
        for (size_t i = 1; i < row.size(); ++i) {
            points.push_back(NE::MasterEx::Util::ParseInt(row[i]));
        }
        story.branchPoints.emplace(branchId, std::move(points));
    }
    return story;
}

// Gives "b1=2,b4=1" for two choices, in the order taken. An empty list becomes "-", so the printed
// field is never blank.
std::string ChoicesText(const std::vector<Choice>& choices) {
    if (choices.empty()) {
        return "-";
    }
    std::string text;
    for (const Choice& choice : choices) {
        text += (text.empty() ? "" : ",") + choice.branchId + "=" + std::to_string(choice.option);
    }
    return text;
}

void PrintReach(const char* kind, int scenarioId, const Reach& reach) {
    std::printf("%s %d: %s, choices %s, intimacy %d..%d\n", kind, scenarioId, reach.how.c_str(),
                ChoicesText(reach.shortest).c_str(), reach.minFriendly, reach.maxFriendly);
}

// Collects problems in one report instead of stopping at the first, so a single run lists every
// unreached chapter, ending and label. Reached chapters and endings go to standard output in story
// master order.
int Routes(const RoutesOptions& options) {
    QbTool::QuietLog quiet;
    // Languages already set up in this process are kept.
    if (Quenbrook::Localization::Count() == 0) {
        Bootstrap::InitializeLanguages();
    }
    QbTool::Lint::ContentIndex content(options.content);
    content.UseTablesFolder(options.tables);
    const StoryContent story = ReadStory(content, options);
    QbTool::Lint::Report report;
    const RouteResult result = WalkRoutes(story, report);
    for (const StoryContent::Entry& entry : story.chapters) {
        const auto found = result.chapters.find(entry.scenarioId);
        // A chapter can be present in the result and still be marked as not reached; both that and
        // a missing entry count as unreached.
        if (found != result.chapters.end() && found->second.reached) {
            PrintReach("chapter", entry.scenarioId, found->second);
        } else {
            report.Error(
                story.scripts.at(entry.scenarioId).file, 0, 0,
                "chapter " + std::to_string(entry.scenarioId) + " is reached by no combination of choices");
        }
        // A chapter with this word in its header is excused from the missing ending error below,
        // but its ending is still printed when reached.
        const bool sequel = entry.header.find("後日談") != std::string::npos;
        if (const auto ending = result.endings.find(entry.scenarioId); ending != result.endings.end()) {
            // An ending is missed only if its chapter was reached; otherwise the chapter's own
            // error already covers it and one cause would be reported twice.
            PrintReach("ending", entry.scenarioId, ending->second);
        } else if (entry.mayEnd && !sequel && found != result.chapters.end() && found->second.reached) {
            report.Error(story.scripts.at(entry.scenarioId).file, 0, 0,
                         "the ending after chapter " + std::to_string(entry.scenarioId) +
                             " is reached by no combination of choices");
        }
    }
    for (const auto& [file, labels] : result.labels) {
        for (const auto& [label, reached] : labels) {
            if (!reached) {
                report.Error(file, 0, 0,
                             "the label \"" + label + "\" is reached by no combination of choices");
            }
        }
    }
    // Pushes out the buffered results first, so they precede the errors when both streams go to
    // the same terminal.
    std::fflush(stdout);
    report.Print(stderr);
    std::fprintf(stderr, "qbtool routes: %zu states walked\n", result.states);
    // Errors that WalkRoutes put in the shared report count here too.
    return report.Errors() > 0 ? 1 : 0;
}

}  // namespace

// Only the parsing is inside the try, so an exception from reading tables or walking is not
// mistaken for bad arguments and passes to the caller.
int RunRoutes(const CommandArgs& args) {
    RoutesOptions options;
    try {
        options = ParseOptions(args);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "qbtool routes: %s\n", error.what());
        return 2;
    }
    return Routes(options);
}

// Parsing the options of "qbtool play".
#include "PlayOptions.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "ToolOptions.h"

namespace QbTool {
namespace {

namespace fs = std::filesystem;

// Turns the argument list of a run into one PlayOptions, taking each option out of the list as it
// is recognised, so that whatever remains at the end is an unknown argument. ParsePlayOptions
// drives it: flags first, then the ordered --do and --shot steps, then the options with a single
// value. The chapter ids are settled only after --script has been read, because a script file
// makes them optional. Number, step and language errors all end in std::invalid_argument with a
// message that names the option concerned.
int ToInt(const std::string& text, const std::string& option) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stoi stops at the first character that is no digit, so "12abc" gives used = 2 against a
    // size of 5 and is refused. A number too large for int lands in the catch, where used = 0
    // differs from the size. Empty text would match that 0, hence the separate test.
    if (used != text.size() || text.empty()) {
        throw std::invalid_argument(option + ": not a number: " + text);
    }
    return value;
}

// Removes every "--name" from `args`; true when there was one.
bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
    return std::erase(args, name) > 0;
}

// "LINE:REST": the line, and REST, which must not be empty.
std::pair<int, std::string> SplitStep(const std::string& option, const std::string& value) {
    const size_t colon = value.find(':');
    if (colon == std::string::npos || colon + 1 == value.size()) {
        throw std::invalid_argument(option + ": expected LINE:" +
                                    (option == "--shot" ? "OUT.png" : "ACTION") + ", got '" + value + "'");
    }
    const int line = ToInt(value.substr(0, colon), option + " " + value);
    if (line < 0) {
        throw std::invalid_argument(option + " " + value + ": a line number is 0 or more");
    }
    return {line, value.substr(colon + 1)};
}

PlayStep ParseDo(const std::string& value) {
    const auto [line, action] = SplitStep("--do", value);
    PlayStep step;
    step.line = line;
    step.text = value;
    const std::string where = "--do " + value;
    if (action == "forward") {
        step.action = PlayAction::FORWARD;
    } else if (action == "rewind") {
        step.action = PlayAction::REWIND;
    } else if (action == "auto") {
        step.action = PlayAction::AUTO;
    } else if (action == "stop") {
        step.action = PlayAction::STOP;
    } else if (action.starts_with("lang:")) {
        step.action = PlayAction::LANGUAGE;
        // 5 and 8 below are the lengths of "lang:" and "backlog:"; a changed prefix needs its
        // number changed too.
        step.language = PlayLanguageCode(action.substr(5), where);
    } else if (action.starts_with("backlog:")) {
        step.action = PlayAction::BACKLOG;
        step.backlogLine = ToInt(action.substr(8), where);
        if (step.backlogLine < 0) {
            throw std::invalid_argument(where + ": a line number is 0 or more");
        }
    } else {
        throw std::invalid_argument(
            where + ": expected forward, rewind, auto, stop, lang:jpn|eng|spa or backlog:LINE");
    }
    return step;
}

// `action` keeps its default here, so `shot` must be tested before `action` is read.
PlayStep ParseShot(const std::string& value) {
    const auto [line, out] = SplitStep("--shot", value);
    PlayStep step;
    step.line = line;
    step.shot = true;
    step.out = out;
    step.text = value;
    return step;
}

// The --do and --shot options in the order given (that order counts at a shared line).
std::vector<PlayStep> TakeSteps(std::vector<std::string>& args) {
    std::vector<PlayStep> steps;
    for (size_t i = 0; i < args.size();) {
        if (args[i] != "--do" && args[i] != "--shot") {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            throw std::invalid_argument(args[i] + " needs a value");
        }
        steps.push_back(args[i] == "--do" ? ParseDo(args[i + 1]) : ParseShot(args[i + 1]));
        // After the option and its value are erased, the next argument stands at index i, so i
        // does not advance.
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    }
    return steps;
}

// Needs options.script to be set already. Without a script all three ids must be given; with one,
// ids that were given are still checked as numbers but then replaced by 1.
void TakeChapter(std::vector<std::string>& args, PlayOptions& options) {
    const std::optional<std::string> values[] = {TakeOption(args, "--char"), TakeOption(args, "--story"),
                                                 TakeOption(args, "--scenario")};
    int* fields[] = {&options.charId, &options.storyId, &options.scenarioId};
    const char* names[] = {"--char", "--story", "--scenario"};
    int given = 0;
    for (size_t index = 0; index < 3; ++index) {
        if (values[index]) {
            *fields[index] = ToInt(*values[index], names[index]);
            ++given;
        }
    }
    if (!options.script && given != 3) {
        throw std::invalid_argument("give --char, --story and --scenario, or --script FILE");
    }
    if (options.script) {
        options.charId = options.storyId = options.scenarioId = 1;
    }
}

}  // namespace

// Two steps up from the program: /b/tools/qbtool leads to /b and so to /b/content. If the link
// cannot be read, "content" is taken relative to the working directory.
fs::path DefaultPlayContent() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path("content") : self.parent_path().parent_path() / "content";
}

// Shared by --lang and the lang: action of --do, so both accept the same names. The comparison is
// exact: "ENG" is refused.
int PlayLanguageCode(const std::string& name, const std::string& option) {
    if (name == "jpn") {
        return 22;
    }
    if (name == "eng") {
        return 10;
    }
    if (name == "spa") {
        return 34;
    }
    throw std::invalid_argument(option + ": expected jpn, eng or spa, got " + name);
}

PlayOptions ParsePlayOptions(std::vector<std::string> args) {
    PlayOptions options;
    options.everyFrame = TakeFlag(args, "--every-frame");
    options.times = TakeFlag(args, "--times");
    options.strict = TakeFlag(args, "--strict");
    options.steps = TakeSteps(args);
    options.content = TakeOption(args, "--content").value_or(DefaultPlayContent().string());
    if (auto value = TakeOption(args, "--script")) {
        options.script = *value;
    }
    if (auto value = TakeOption(args, "--tables")) {
        options.tables = *value;
    }
    if (auto value = TakeOption(args, "--data")) {
        options.data = *value;
    }
    TakeChapter(args, options);
    if (auto value = TakeOption(args, "--choices")) {
        size_t begin = 0;
        // "1,2" gives 1, then begin = 2 and the rest up to the end gives 2; begin = 4 then ends
        // the loop. Because begin may equal the size, a trailing comma as in "1," yields an empty
        // piece, which ToInt refuses. An empty value gives no choices.
        while (begin <= value->size() && !value->empty()) {
            const size_t end = std::min(value->find(',', begin), value->size());
            options.choices.push_back(ToInt(value->substr(begin, end - begin), "--choices"));
            begin = end + 1;
        }
    }
    if (auto value = TakeOption(args, "--start")) {
        options.start = ToInt(*value, "--start");
    }
    if (auto value = TakeOption(args, "--lang")) {
        options.language = PlayLanguageCode(*value, "--lang");
    }
    if (auto value = TakeOption(args, "--box-width")) {
        options.boxWidth = static_cast<float>(ParsePositive(*value, "--box-width"));
    }
    const bool shots = std::any_of(options.steps.begin(), options.steps.end(),
                                   [](const PlayStep& step) { return step.shot; });
    if (auto value = TakeOption(args, "--font")) {
        options.font = ParseFontOption(*value);
    } else if (shots) {
        options.font = FontChoice{"", 28};  // the game's default font
    }
    // Must stay after the last option is taken, or valid options would be reported as unknown.
    if (!args.empty()) {
        throw std::invalid_argument("unknown argument: " + args.front());
    }
    return options;
}

}  // namespace QbTool

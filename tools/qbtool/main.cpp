// qbtool: the developer command line. Each subcommand lives in its own Cmd<Name>.cpp file.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "ToolOptions.h"
#include "Usage.h"
#include "startup/Bootstrap.h"

namespace {

// Dispatches the command line to one function of the table below and turns the outcome into an
// exit code. main takes the verbose flag out first, then the command name, then answers requests
// for help, and only after that searches the table. The same table feeds PrintUsage, so a new
// entry is both runnable and listed. The exit code is the command's own result, 1 when it throws a
// standard exception, and 2 for a missing or unknown command.
struct Subcommand {
    std::string_view name;
    std::string_view summary;
    int (*run)(const std::vector<std::string>& args);
};

// One line per subcommand, kept in alphabetical order.
const std::vector<Subcommand> SUBCOMMANDS = {
    {"archive", "pack, list or extract an encrypted archive; index a server folder", RunArchive},
    {"image", "draw a placeholder picture from a JSON recipe", RunImage},
    {"lint", "check chapter scripts without playing them: keywords, labels, assets, loops", RunLint},
    {"play", "a headless playthrough of a chapter or script, one line per event", RunPlay},
    {"routes", "walk every combination of choices through a story: chapters, endings, intimacy", RunRoutes},
    {"save", "decrypt a save file to its JSON document, or encrypt one", RunSave},
    {"screenshot", "load a scene offscreen, step N frames (default 2), write the frame as PNG",
     RunScreenshot},
    {"synth", "render a music loop or sound effect from a JSON recipe as Ogg Vorbis", RunSynth},
    {"wrap", "break a text for a text control of a given width, one line per output line", RunWrap},
};

int PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: qbtool [-v] <command> [arguments]\n       qbtool help <command>\n\ncommands:\n");
    for (const Subcommand& command : SUBCOMMANDS) {
        // A string_view need not end in a NUL, so its length goes along as the precision, which
        // printf takes as an int.
        std::fprintf(out, "  %-12.*s %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                     static_cast<int>(command.summary.size()), command.summary.data());
    }
    std::fprintf(out, "\n  -v    write the engine's log to standard error\n");
    // The stream decides the exit code: help that was asked for goes to stdout and succeeds, while
    // usage shown after a mistake goes to stderr and gives 2.
    return out == stdout ? 0 : 2;
}

// An empty usage text stands for an unknown name, which leads to the general usage on stderr and
// exit code 2.
int PrintCommandUsage(std::string_view name) {
    const std::string_view usage = QbTool::UsageOf(name);
    if (usage.empty()) {
        std::fprintf(stderr, "qbtool: unknown command '%.*s'\n", static_cast<int>(name.size()), name.data());
        return PrintUsage(stderr);
    }
    std::fwrite(usage.data(), 1, usage.size(), stdout);
    return 0;
}

// Takes "-v" and "--verbose" out of the arguments; true when one was there.
bool TakeVerbose(std::vector<std::string>& args) {
    const auto verbose = [](const std::string& arg) { return arg == "-v" || arg == "--verbose"; };
    const bool found = std::any_of(args.begin(), args.end(), verbose);
    args.erase(std::remove_if(args.begin(), args.end(), verbose), args.end());
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Bootstrap::routeLog = false;
    // Done before the name is read, so the flag may stand before or after the command, and the
    // command does not see it among its arguments.
    QbTool::SetVerbose(TakeVerbose(args));
    if (args.empty()) {
        return PrintUsage(stderr);
    }
    const std::string name = args.front();
    args.erase(args.begin());
    if (name == "--help" || name == "-h" || (name == "help" && args.empty())) {
        return PrintUsage(stdout);
    }
    if (name == "help") {
        return PrintCommandUsage(args.front());
    }
    // A help flag anywhere after the name wins over running the command, whatever the other
    // arguments are. For an unknown name this still ends with exit code 2.
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        return PrintCommandUsage(name);
    }
    for (const Subcommand& command : SUBCOMMANDS) {
        if (command.name == name) {
            // An exception ends only the command: its message is printed under the command's name
            // and the process returns 1.
            try {
                return command.run(args);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "qbtool %s: %s\n", name.c_str(), error.what());
                return 1;
            }
        }
    }
    std::fprintf(stderr, "qbtool: unknown command '%s'\n", name.c_str());
    return PrintUsage(stderr);
}

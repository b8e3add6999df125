// qbtool: the developer command line. Each subcommand lives in its own Cmd<Name>.cpp file.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"

namespace {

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
    std::fprintf(out, "usage: qbtool <command> [arguments]\n\ncommands:\n");
    for (const Subcommand& command : SUBCOMMANDS) {
        std::fprintf(out, "  %-12.*s %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                     static_cast<int>(command.summary.size()), command.summary.data());
    }
    return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return PrintUsage(stderr);
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        return PrintUsage(stdout);
    }
    for (const Subcommand& command : SUBCOMMANDS) {
        if (command.name == name) {
            try {
                return command.run(std::vector<std::string>(argv + 2, argv + argc));
            } catch (const std::exception& error) {
                std::fprintf(stderr, "qbtool %s: %s\n", argv[1], error.what());
                return 1;
            }
        }
    }
    std::fprintf(stderr, "qbtool: unknown command '%s'\n", argv[1]);
    return PrintUsage(stderr);
}

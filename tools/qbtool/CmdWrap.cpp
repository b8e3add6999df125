// qbtool wrap: how a text control of a given width breaks a text, after the Japanese line-breaking rules.
//
//   qbtool wrap --width W [--font fixed:SIZE | FONTFILE:SIZE] TEXT
//
// Prints the text with an explicit line break at every line end, one laid-out line per output line.
// "fixed:SIZE" is the engine's fixed-metrics font (every character SIZE pixels wide), so results do not
// depend on font files; the default is the game's default font at size 24. "\n" in TEXT is a line feed.
// Exit status 0, 1 when the font cannot be opened, 2 for bad arguments.
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Commands.h"
#include "FontOption.h"
#include "ToolOptions.h"
#include "engine/text/Hyphenation.h"
#include "platform/text/TextLayout.h"

namespace {

namespace Platform = Quenbrook::Platform;

constexpr int DEFAULT_SIZE = 24;

struct WrapOptions {
    float width = 0;
    QbTool::FontChoice font{"", DEFAULT_SIZE};
    std::string text;
};

// "\n" (backslash, n) becomes a line feed; every other character stays as it is.
std::string DecodeLineFeeds(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

WrapOptions ParseOptions(std::vector<std::string> args) {
    WrapOptions options;
    const std::optional<std::string> width = QbTool::TakeOption(args, "--width");
    if (!width) {
        throw std::invalid_argument("--width W is required");
    }
    options.width = static_cast<float>(QbTool::ParsePositive(*width, "--width"));
    if (const std::optional<std::string> font = QbTool::TakeOption(args, "--font")) {
        options.font = QbTool::ParseFontOption(*font);
    }
    if (args.size() != 1) {
        throw std::invalid_argument(args.empty() ? "give the TEXT to wrap"
                                                 : "unexpected argument: " + args[1]);
    }
    options.text = DecodeLineFeeds(args[0]);
    return options;
}

}  // namespace

int RunWrap(const CommandArgs& args) {
    WrapOptions options;
    try {
        options = ParseOptions(args);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "qbtool wrap: %s\n", error.what());
        return 2;
    }
    try {
        const std::shared_ptr<Platform::Font> font = QbTool::OpenFont(options.font);
        Platform::TextSettings settings;
        settings.font = font.get();
        settings.fontSize = options.font.size;
        const std::string result =
            Quenbrook::Text::Hyphenation::TextChange(settings, options.width, options.text);
        std::printf("%s\n", result.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qbtool wrap: %s\n", error.what());
        return 1;
    }
}

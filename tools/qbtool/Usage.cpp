// The usage texts of qbtool's subcommands, one entry per subcommand.
#include "Usage.h"

#include <utility>

namespace QbTool {
namespace {

// Finds a subcommand's help text in a table built at compile time. Each pair holds the name first
// and the whole usage text second, where adjacent literals join into one string with its line
// breaks already in it. UsageOf scans the pairs and hands out a view of the stored literal, so
// nothing is copied or allocated and the view stays valid for the whole run. A name without an
// entry gives an empty view, which leaves the reaction to the caller.
constexpr std::pair<std::string_view, std::string_view> USAGES[] = {
    {"archive",
     "usage: qbtool archive pack DIR OUT | list FILE | extract FILE NAME | index DIR OUT.json\n"
     "  pack DIR OUT          pack every file below DIR into the encrypted archive OUT\n"
     "  list FILE             list the entries of an encrypted archive\n"
     "  extract FILE NAME     write entry NAME of the archive to standard output\n"
     "  index DIR OUT.json    write the asset list of a server folder\n"
     "  --password P          the archive password (default: the settings file's)\n"
     "  --salt S              the archive salt (default: the settings file's)\n"},
    {"image",
     "usage: qbtool image RECIPE.json OUT.png\n"
     "  draw a placeholder picture (fills, gradients, rects, ellipses, frames, text) from its recipe\n"},
    {"lint",
     "usage: qbtool lint [--content DIR] [--werror] [FILE...]\n"
     "  check chapter scripts without playing them; findings as file:line:column: error|warning: message\n"
     "  FILE...               the scripts to check (default: every chapter of the content)\n"
     "  --content DIR         the built content (default: the build's own)\n"
     "  --werror              fail on warnings too\n"
     "  exit status: 0 clean, 1 errors (or warnings with --werror), 2 bad arguments\n"},
    {"play",
     "usage: qbtool play [--content DIR] --char C --story S --scenario N [options]\n"
     "       qbtool play [--content DIR] --script FILE [--tables DIR] [options]\n"
     "  a headless playthrough, one line per event on standard output: exec, layer, menu, say, autosave,\n"
     "  pause, mode, restore, do, shot, choose, complete\n"
     "  --choices 2,1,...     the options to pick at the menus, in order\n"
     "  --start LINE          resume at LINE as a loaded save does (skip, restore, play)\n"
     "  --do LINE:ACTION      at the pause at LINE, before the tap, act as the player: forward, rewind,\n"
     "                        auto, stop, lang:jpn|eng|spa, or backlog:L (replay from line L as the\n"
     "                        backlog does); repeatable, carried out in the order given\n"
     "  --shot LINE:OUT.png   at the pause at LINE, write the frame as the player sees it (960 x 540)\n"
     "                        as PNG; repeatable\n"
     "  --strict              unknown keywords, unknown speakers and missing assets (music and sounds\n"
     "                        too, which the game lets pass) fail the run\n"
     "  --lang jpn|eng|spa    the text language (default jpn)\n"
     "  --data DIR            the save folder to use and keep (default: a scratch folder)\n"
     "  --tables DIR          tables read from DIR instead of the archive \"data\" (with or without .txt)\n"
     "  --box-width W         the message box width (default 784)\n"
     "  --font fixed:SIZE|FONTFILE:SIZE  the message box font (default fixed:28; with --shot the game's\n"
     "                        font at 28)\n"
     "  --every-frame         run every frame of 1/64 s, not only those in which something is due\n"
     "  --times               begin each event line with the frame clock in seconds\n"
     "  exit status: 0 at the end with every --do and --shot carried out, 1 on an error or a step never\n"
     "  carried out, 2 bad arguments, 3 at a menu with no choice left\n"},
    {"routes",
     "usage: qbtool routes [--content DIR] [--tables DIR] --char C [--story S]\n"
     "  walk every combination of choices through a story; print each chapter's and ending's shortest\n"
     "  route and intimacy range\n"
     "  --char C              the character (1 to 5)\n"
     "  --story S             the story (default 1)\n"
     "  --content DIR         the built content (default: the build's own)\n"
     "  --tables DIR          tables read from DIR instead of the archive \"data\" (with or without .txt)\n"
     "  exit status: 0 all reached, 1 a chapter, ending or label no route reaches, 2 bad arguments\n"},
    {"save",
     "usage: qbtool save decrypt FILE [--raw] | encrypt JSON OUT\n"
     "  decrypt FILE          print the save file's JSON document (exit 1 when it is not valid JSON)\n"
     "  --raw                 with decrypt: write the decrypted bytes even when they are not JSON\n"
     "  encrypt JSON OUT      write the JSON document as an encrypted save file\n"
     "  --password P, --salt S  the cipher settings (default: the settings file's)\n"},
    {"screenshot",
     "usage: qbtool screenshot SCENE OUT.png [--frames N] [--content DIR] [--size WxH]\n"
     "  load a scene offscreen, step N frames (default 2) and write the last frame as PNG\n"},
    {"synth",
     "usage: qbtool synth RECIPE.json OUT.ogg\n"
     "  render a music loop or sound effect from its recipe as Ogg Vorbis\n"},
    {"wrap",
     "usage: qbtool wrap --width W [--font fixed:SIZE|FONTFILE:SIZE] TEXT\n"
     "  print TEXT broken as a text control of width W breaks it, one laid-out line per output line\n"},
};

}  // namespace

// The comparison is exact, so "lint" passes over "archive" and "image" and returns the third text,
// while "Lint" or "lint " with a trailing blank finds nothing. The argument is read only during
// the call and the result does not point into it, so a caller may pass a temporary string.
std::string_view UsageOf(std::string_view command) {
    // Binding by const reference avoids copying the pairs. The order of the table does not affect
    // the result as long as names are unique; if a name were entered twice, the first entry would
    // win and the second could not be reached.
    for (const auto& [name, usage] : USAGES) {
        // Equality of string views compares length and characters, so a prefix is not enough:
        // "save" does not match "saved", nor "play" the longer "playback".
        if (name == command) {
            // The literal behind this view has static storage, which is why a view can be returned
            // here instead of a string.
            return usage;
        }
    }
    // A default view has length zero, so callers can test it with empty(). An empty command ends
    // here too, because no entry has an empty name.
    return {};
}

}  // namespace QbTool

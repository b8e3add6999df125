// The options of "qbtool play", and the steps a run carries out at its pauses (--do and --shot).
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FontOption.h"

namespace QbTool {

// What the player does at a pause: the scenario screen's buttons, the language switch and a backlog entry.
enum class PlayAction { FORWARD, REWIND, AUTO, STOP, LANGUAGE, BACKLOG };

// One --do or --shot, in the order given.
struct PlayStep {
    int line = 0;
    bool shot = false;
    PlayAction action = PlayAction::FORWARD;
    int language = 0;           // LANGUAGE: the language code
    int backlogLine = 0;        // BACKLOG: the line chosen in the backlog
    std::filesystem::path out;  // shot: the picture to write
    std::string text;           // as given ("12:lang:eng"), for messages
};

struct PlayOptions {
    std::filesystem::path content;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> tables;
    std::optional<std::filesystem::path> data;
    int charId = 1;
    int storyId = 1;
    int scenarioId = 1;
    std::deque<int> choices;
    std::optional<int> start;
    int language = 22;
    float boxWidth = 784;
    // Font-independent line breaks by default; with shots the game's own font, so that the pictures show
    // the text as the game does.
    FontChoice font{"fixed", 28};
    bool everyFrame = false;
    bool times = false;
    bool strict = false;
    std::vector<PlayStep> steps;
};

// The build's demo content: <build>/content, beside <build>/tools/qbtool.
std::filesystem::path DefaultPlayContent();

// Throws std::invalid_argument naming the option.
PlayOptions ParsePlayOptions(std::vector<std::string> args);

// "jpn", "eng", "spa" -> 22, 10, 34; std::invalid_argument naming `option` otherwise.
int PlayLanguageCode(const std::string& name, const std::string& option);

}  // namespace QbTool

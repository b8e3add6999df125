// The route walk of qbtool routes: every combination of choices through one story's chapters, with the
// intimacy rules of the game (points per choice from the branch table, jumps by intimacy and by earlier
// choices, the next chapter picked by the story master at the chapter's end).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lint/LintReport.h"

namespace QbTool::Routes {

// One chapter script with the lines an editor shows.
struct Chapter {
    int scenarioId = 0;
    std::string file;                            // reported as
    std::vector<std::vector<std::string>> rows;  // the script lines
    std::vector<int> lines;                      // per row, its line in the file from 1
};

// What the walk needs to know of the content.
struct StoryContent {
    struct Entry {
        int scenarioId = 0;
        std::string header;                      // in the main language
        std::vector<std::array<int, 3>> before;  // chapters to have read first
        std::function<std::optional<int>(int)>
            next;             // next chapter at an intimacy total, nothing when none matches
        bool mayEnd = false;  // some total leads to no next chapter
    };
    std::vector<Entry> chapters;  // in story-master order; the first is where the story starts
    std::map<int, Chapter> scripts;
    std::map<std::string, std::vector<int>> branchPoints;  // branch id -> points per option
    int charId = 0;
    int storyId = 0;
};

// A choice on the way: the menu's branch id and the option number from 1.
struct Choice {
    std::string branchId;
    int option = 0;
};

struct Reach {
    bool reached = false;
    std::vector<Choice> shortest;  // one shortest list of choices that gets there
    int minFriendly = 0;
    int maxFriendly = 0;
    std::string how;  // how it is entered ("start", "after chapter 1", "from the chapter select")
};

struct RouteResult {
    std::map<int, Reach> chapters;                              // by scenario id
    std::map<int, Reach> endings;                               // by the scenario id whose end is the ending
    std::map<std::string, std::map<std::string, bool>> labels;  // file -> label -> reached
    size_t states = 0;                                          // distinct states walked
};

// Walks every combination breadth-first by number of choices, visiting each distinct state (chapter,
// line, choices so far) once. Errors in the scripts met on the way go to `report`.
RouteResult WalkRoutes(const StoryContent& content, Lint::Report& report);

}  // namespace QbTool::Routes

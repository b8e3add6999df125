// The route walk: states are decision points (a chapter start or a branch menu) with the choices made so
// far; between them the script runs deterministically. Two combinations that reach the same state share
// the rest of the walk.
#include "routes/RouteWalk.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <set>
#include <unordered_set>

#include "lint/ScriptText.h"

namespace QbTool::Routes {
namespace {

using Lint::Split;
using Lint::ToInt;
using Lint::Trim;

using Choices = std::map<std::string, int>;  // branch id -> option, as the save record keeps them

// The choices that can still change the route are kept one by one; the others only add their points to
// `settled`, so that combinations with the same total share the rest of the walk.
struct State {
    int scenarioId = 0;
    // Index into the chapter's rows where the run resumes, not a line number of the file.
    size_t row = 0;
    Choices choices;  // the menus a branch jump reads later, or that may be met again
    int settled = 0;  // the points of every other choice made
    // Every choice in the order made, kept or settled. It is left out of StateKey, since it tells
    // how the state was reached and does not affect what follows.
    std::vector<Choice> path;
};

// Equal keys mean an equal rest of the walk. For scenario 12, row 40, settled 3 and option 2 kept
// for menu "m1" the key is "12:40:3|m1=2". The map is ordered by id, so the same choices made in
// another order give the same key.
std::string StateKey(const State& state) {
    std::string key = std::to_string(state.scenarioId) + ":" + std::to_string(state.row) + ":" +
                      std::to_string(state.settled);
    for (const auto& [branchId, option] : state.choices) {
        key += "|" + branchId + "=" + std::to_string(option);
    }
    return key;
}

// The first arrival fixes the path and the wording of `how`; later ones only widen the range.
// Totals of 3, 1 and 5 in turn leave the first path with a minimum of 1 and a maximum of 5.
void Record(Reach& reach, const State& state, int friendly, std::string how) {
    if (!reach.reached) {
        reach = Reach{true, state.path, friendly, friendly, std::move(how)};
        return;
    }
    reach.minFriendly = std::min(reach.minFriendly, friendly);
    reach.maxFriendly = std::max(reach.maxFriendly, friendly);
}

// Walks one story and fills one RouteResult. The constructor indexes the labels, FindKeptMenus
// decides which choices a state must carry, and then states move through the queue: Run follows a
// script from a state's row, Branch makes new states at a menu, and EndChapter asks the story for
// the next chapter and goes on through Enter. Findings go to the report on the way, and a route
// that cannot continue simply makes no further state.
class Walker {
  public:
    Walker(const StoryContent& content, Lint::Report& report) : content_(content), report_(report) {
        for (const auto& [scenarioId, chapter] : content_.scripts) {
            // Makes an entry even for a chapter without labels, so that the later lookups with
            // at() find one.
            auto& labels = labels_[scenarioId];
            for (size_t row = 0; row < chapter.rows.size(); ++row) {
                if (!chapter.rows[row].empty() && chapter.rows[row][0] == "ラベル" &&
                    chapter.rows[row].size() > 1) {
                    // emplace keeps the first row when a label is defined twice. Names are trimmed
                    // here and at each lookup, so blanks around them do not matter.
                    labels.emplace(Trim(chapter.rows[row][1]), row);
                    // Starts as not reached; Label and Run set it to true when a route gets there.
                    result_.labels[chapter.file][Trim(chapter.rows[row][1])] = false;
                }
            }
        }
    }

    RouteResult Walk() {
        if (content_.chapters.empty()) {
            return result_;
        }
        // Must run before the first state does, because Branch consults kept_ to decide where a
        // choice goes.
        FindKeptMenus();
        Enter(State{content_.chapters.front().scenarioId, 0, {}, 0, {}}, "start");
        while (!queue_.empty()) {
            State state = std::move(queue_.front());
            queue_.pop_front();
            Run(std::move(state));
        }
        // Comes after the queue is drained, because it has to know which chapters the ordinary
        // walk did not reach.
        OpenFromChapterSelect();
        result_.states = seen_.size();
        return result_;
    }

  private:
    // Options count from 1 and the points from 0: with points {2, 0, 5}, option 3 gives 5. An
    // unknown menu or an option outside the list counts as 0.
    int Points(const std::string& branchId, int option) const {
        const auto found = content_.branchPoints.find(branchId);
        if (found == content_.branchPoints.end() || option < 1 ||
            static_cast<size_t>(option) > found->second.size()) {
            return 0;
        }
        return found->second[static_cast<size_t>(option) - 1];
    }

    // The total is the same whether a choice was kept or settled: 3 settled points and a kept
    // option worth 5 give 8.
    int Friendly(const State& state) const {
        int total = state.settled;
        for (const auto& [branchId, option] : state.choices) {
            total += Points(branchId, option);
        }
        return total;
    }

    // A menu's choice must be kept when a branch jump reads it, when its id stands on more than one line,
    // or when its chapter jumps back (the menu may be met again and its choice replaced).
    void FindKeptMenus() {
        std::map<std::string, int> menuLines;
        for (const auto& [scenarioId, chapter] : content_.scripts) {
            bool jumpsBack = false;
            const auto& labels = labels_.at(scenarioId);
            for (size_t row = 0; row < chapter.rows.size(); ++row) {
                const auto& line = chapter.rows[row];
                const std::string keyword = line.empty() ? "" : line[0];
                if (keyword == "分岐" && line.size() > 1) {
                    // Counted across all chapters, so an id used once in each of two chapters is
                    // kept as well.
                    ++menuLines[line[1]];
                } else if (keyword == "分岐ジャンプ" && line.size() > 1) {
                    kept_.insert(line[1]);
                }
                for (const std::string& label : JumpLabels(line)) {
                    const auto target = labels.find(Trim(label));
                    // A jump to the line itself counts as a jump back. Labels that are not defined
                    // are passed over here and reported only when a route comes to them.
                    jumpsBack = jumpsBack || (target != labels.end() && target->second <= row);
                }
                // This keyword names a row index instead of a label. A negative number is raised
                // to 0 and so counts as a jump back.
                jumpsBack = jumpsBack || (keyword == "ジャンプ2" && line.size() > 1 && ToInt(Trim(line[1])) &&
                                          static_cast<size_t>(std::max(*ToInt(Trim(line[1])), 0)) <= row);
            }
            // Keeps every menu of such a chapter, wherever it stands. If a repeated menu's points
            // went into `settled`, each pass round the loop would add them again and make yet
            // another state.
            for (size_t row = 0; jumpsBack && row < chapter.rows.size(); ++row) {
                const auto& line = chapter.rows[row];
                if (line.size() > 1 && line[0] == "分岐") {
                    kept_.insert(line[1]);
                }
            }
        }
        for (const auto& [branchId, count] : menuLines) {
            if (count > 1) {
                kept_.insert(branchId);
            }
        }
    }

    // The labels a line may jump to.
    static std::vector<std::string> JumpLabels(const std::vector<std::string>& line) {
        std::vector<std::string> labels;
        const std::string keyword = line.empty() ? "" : line[0];
        for (size_t element = 1; element < line.size(); ++element) {
            // The place of the label depends on the keyword: the whole element for "ジャンプ", the
            // part before the first slash for "分岐", the second part of "option/label" for
            // "分岐ジャンプ", and the third part of "min/max/label" for "親密度ジャンプ".
            const auto parts = Split(line[element], '/');
            if (keyword == "ジャンプ") {
                labels.push_back(line[element]);
            } else if (keyword == "分岐" && element >= 2) {
                labels.push_back(parts[0]);
            } else if (keyword == "分岐ジャンプ" && element >= 2 && parts.size() > 1) {
                labels.push_back(parts[1]);
            } else if (keyword == "親密度ジャンプ" && parts.size() == 3) {
                labels.push_back(parts[2]);
            }
        }
        return labels;
    }

    void Enter(State state, const std::string& how) {
        // With no script there is no file to name, so the finding is put under the story. The
        // chapter is neither recorded nor queued.
        if (!content_.scripts.contains(state.scenarioId)) {
            report_.Error("story_" + std::to_string(content_.storyId), 0, 0,
                          "chapter " + std::to_string(state.scenarioId) + " has no script");
            return;
        }
        Record(result_.chapters[state.scenarioId], state, Friendly(state), how);
        // Moving on to a chapter costs no choice: the walk stays breadth-first by number of choices.
        Push(std::move(state), true);
    }

    void Push(State state, bool free = false) {
        // A state is marked as seen when it is queued, not when it runs, so the same key cannot
        // wait in the queue twice. A later arrival is dropped together with its path.
        if (!seen_.insert(StateKey(state)).second) {
            return;
        }
        // The front of the queue holds states with as many choices as the one just run, the back
        // those with one more. Paths with fewer choices are therefore run first, and the first
        // path Record stores is a short one.
        if (free) {
            queue_.push_front(std::move(state));
        } else {
            queue_.push_back(std::move(state));
        }
    }

    // Finds a label's row and marks the label as reached. An undefined one is reported at the line
    // that names it; Run then ends the route, while Branch only leaves out that option.
    std::optional<size_t> Label(const Chapter& chapter, const std::string& label, size_t row) {
        const auto& labels = labels_.at(chapter.scenarioId);
        const auto found = labels.find(Trim(label));
        if (found == labels.end()) {
            report_.Error(chapter.file, chapter.lines[row], 0, "the label \"" + label + "\" is not defined");
            return std::nullopt;
        }
        result_.labels[chapter.file][Trim(label)] = true;
        return found->second;
    }

    // Runs from the state's line until a menu (whose options become new states) or the chapter's end.
    void Run(State state) {
        const Chapter& chapter = content_.scripts.at(state.scenarioId);
        // Belongs to this run alone. Choices and total do not change between menus, so coming to
        // the same row twice means going round forever. A loop that passes a menu is no error,
        // because Branch ends the run there.
        std::set<size_t> visited;
        size_t row = state.row;
        while (row < chapter.rows.size()) {
            if (!visited.insert(row).second) {
                report_.Error(chapter.file, chapter.lines[row], 0, "the route loops here without a choice");
                return;
            }
            const auto& line = chapter.rows[row];
            const std::string keyword = line.empty() ? "" : line[0];
            std::optional<size_t> target;
            if (keyword == "ラベル" && line.size() > 1) {
                // Marks labels that the route reaches by simply reading on, without a jump.
                result_.labels[chapter.file][Trim(line[1])] = true;
            }
            if (keyword == "分岐") {
                Branch(state, chapter, row);
                return;
            } else if (keyword == "ジャンプ" && line.size() > 1) {
                target = Label(chapter, line[1], row);
            } else if (keyword == "ジャンプ2" && line.size() > 1) {
                const auto to = ToInt(Trim(line[1]));
                // A target that is not a whole number or is negative ends the route here. One past
                // the last row is accepted: the loop condition then fails and the chapter ends.
                target = to && *to >= 0 ? std::optional<size_t>(static_cast<size_t>(*to)) : std::nullopt;
                if (target) {
                    row = *target;
                    continue;
                }
            } else if (keyword == "分岐ジャンプ") {
                target = ChoiceJump(state, chapter, row);
            } else if (keyword == "親密度ジャンプ") {
                target = FriendlyJump(state, chapter, row);
            } else {
                // Any other line, a label or an empty row included, has no effect on the route.
                ++row;
                continue;
            }
            if (!target) {
                return;
            }
            row = *target;
        }
        EndChapter(std::move(state), chapter);
    }

    void Branch(const State& state, const Chapter& chapter, size_t row) {
        const auto& line = chapter.rows[row];
        if (line.size() < 3) {
            return;
        }
        // Elements 0 and 1 are the keyword and the menu id, so the options start at element 2,
        // which is option 1.
        for (size_t element = 2; element < line.size(); ++element) {
            const auto target = Label(chapter, Split(line[element], '/')[0], row);
            if (!target) {
                // Label has already reported the missing target; the other options are still
                // walked.
                continue;
            }
            State next = state;
            const int option = static_cast<int>(element - 1);
            if (kept_.contains(line[1])) {
                // Assignment replaces an earlier choice at the same menu, so its points count
                // once, however often the menu is met.
                next.choices[line[1]] = option;
            } else {
                // Nothing reads this choice later, so only its points are carried. Two options
                // worth the same that lead to the same label thus become one state.
                next.settled += Points(line[1], option);
            }
            next.path.push_back({line[1], static_cast<int>(element - 1)});
            next.row = *target;
            Push(std::move(next));
        }
    }

    std::optional<size_t> ChoiceJump(const State& state, const Chapter& chapter, size_t row) {
        const auto& line = chapter.rows[row];
        if (line.size() < 3) {
            return std::nullopt;
        }
        const auto recorded = state.choices.find(line[1]);
        // A menu that was not met on this route counts as choice 0. FindKeptMenus keeps every menu
        // named by such a jump, so a choice that was made is found in state.choices.
        const int choice = recorded == state.choices.end() ? 0 : recorded->second;
        // The label of the first pair is the fallback when no pair matches. With "1/a" and "2/b",
        // choice 2 goes to "b" and choice 0 to "a".
        std::string label = Split(line[2], '/').size() > 1 ? Split(line[2], '/')[1] : "";
        for (size_t element = 2; element < line.size(); ++element) {
            const auto parts = Split(line[element], '/');
            // The search does not stop at a match, so the last pair with the same number decides.
            // A part that is not a number compares unequal to every choice.
            if (parts.size() > 1 && ToInt(parts[0]) == choice) {
                label = parts[1];
            }
        }
        return Label(chapter, label, row);
    }

    std::optional<size_t> FriendlyJump(const State& state, const Chapter& chapter, size_t row) {
        const auto& line = chapter.rows[row];
        const int friendly = Friendly(state);
        for (size_t element = 1; element < line.size(); ++element) {
            const auto parts = Split(line[element], '/');
            // Elements that are not of the form "min/max/label" are passed over.
            if (parts.size() != 3) {
                continue;
            }
            const auto min = ToInt(parts[0]);
            const auto max = ToInt(parts[1]);
            // Both bounds are included and the first fitting range wins: with "0/4/low" and
            // "5/9/high" a total of 5 goes to "high".
            if (min && max && *min <= friendly && friendly <= *max) {
                return Label(chapter, parts[2], row);
            }
        }
        // The message names the choices made, so that the total can be reached again by hand.
        report_.Error(chapter.file, chapter.lines[row], 0,
                      "no range of \"親密度ジャンプ\" holds the intimacy total " + std::to_string(friendly) +
                          " (after the choices " + PathText(state.path) + ")");
        return std::nullopt;
    }

    void EndChapter(State state, const Chapter& chapter) {
        const auto entry =
            std::find_if(content_.chapters.begin(), content_.chapters.end(),
                         [&](const StoryContent::Entry& e) { return e.scenarioId == state.scenarioId; });
        // A script that the chapter list does not hold has no successor to ask for, and the route
        // ends without a finding.
        if (entry == content_.chapters.end()) {
            return;
        }
        const int friendly = Friendly(state);
        // The answer has three cases: nothing when no rule fits the total, 0 when the story ends,
        // otherwise the scenario id of the next chapter.
        const auto next = entry->next(friendly);
        if (!next) {
            report_.Error(chapter.file, 0, 0,
                          "the story master has no next chapter for the intimacy total " +
                              std::to_string(friendly) + " (after the choices " + PathText(state.path) + ")");
            return;
        }
        if (*next == 0) {
            // A chapter whose header holds this word ends its route but is not entered among the
            // endings.
            const bool sequel = entry->header.find("後日談") != std::string::npos;
            if (!sequel) {
                Record(result_.endings[state.scenarioId], state, friendly,
                       "end of chapter " + std::to_string(state.scenarioId));
            }
            return;
        }
        // Only the position is reset. Choices, settled points and path go on into the next
        // chapter, where jumps and totals still depend on them.
        state.scenarioId = *next;
        state.row = 0;
        // Takes the id from the entry, because the state already holds that of the next chapter.
        Enter(std::move(state), "after chapter " + std::to_string(entry->scenarioId));
    }

    // A chapter that no chapter leads to opens from the chapter select once its chapters to read first are
    // reached.
    void OpenFromChapterSelect() {
        bool opened = true;
        // Repeats until a pass opens nothing, since a chapter opened late in the list can be what
        // an earlier one was waiting for.
        while (opened) {
            opened = false;
            for (const StoryContent::Entry& entry : content_.chapters) {
                // The lookup also creates an entry for a chapter not reached, so the result lists
                // every chapter of the story.
                if (result_.chapters[entry.scenarioId].reached) {
                    continue;
                }
                bool ready = !entry.before.empty();
                const Reach* via = nullptr;
                for (const auto& before : entry.before) {
                    // A triple of zeros is an unused slot. If all slots are unused, `via` stays
                    // null and the chapter is not opened.
                    if (before == std::array<int, 3>{0, 0, 0}) {
                        continue;
                    }
                    const auto found = result_.chapters.find(before[2]);
                    const bool sameStory = before[0] == content_.charId && before[1] == content_.storyId;
                    // An entry may exist for a chapter that was not reached, so finding it is not
                    // enough. A prerequisite from another story or character cannot be confirmed
                    // by this walk and keeps the chapter closed.
                    if (!sameStory || found == result_.chapters.end() || !found->second.reached) {
                        ready = false;
                    } else {
                        // With several prerequisites the last one in the list supplies the path
                        // and the range of totals.
                        via = &found->second;
                    }
                }
                if (ready && via != nullptr) {
                    // A copy, so that changing `how` leaves the record of the prerequisite as it
                    // was.
                    Reach reach = *via;
                    reach.how = "from the chapter select";
                    result_.chapters[entry.scenarioId] = reach;
                    MarkLabelsOf(entry.scenarioId, reach);
                    opened = true;
                }
            }
        }
    }

    // A chapter opened from the chapter select is walked with the choices that led to its prerequisite.
    void MarkLabelsOf(int scenarioId, const Reach& reach) {
        State state{scenarioId, 0, {}, 0, reach.shortest};
        // Rebuilds choices and points from the path by the same rule as Branch, so the total
        // agrees with the one the path gave. A repeated kept menu again ends with its last option.
        for (const Choice& choice : reach.shortest) {
            if (kept_.contains(choice.branchId)) {
                state.choices[choice.branchId] = choice.option;
            } else {
                state.settled += Points(choice.branchId, choice.option);
            }
        }
        // Pushed directly instead of through Enter, because the caller has already recorded the
        // chapter.
        Push(std::move(state));
        // Walk emptied the queue before, so this loop runs only what follows from the chapter just
        // opened, including later chapters it leads to.
        while (!queue_.empty()) {
            State next = std::move(queue_.front());
            queue_.pop_front();
            Run(std::move(next));
        }
    }

  public:
    // Writes the path in the order the choices were made, such as "m1=2,m3=1".
    static std::string PathText(const std::vector<Choice>& path) {
        if (path.empty()) {
            return "none";
        }
        std::string text;
        for (const Choice& choice : path) {
            text += (text.empty() ? "" : ",") + choice.branchId + "=" + std::to_string(choice.option);
        }
        return text;
    }

  private:
    // Held by reference, so the content must live as long as the walker; WalkRoutes uses both
    // within one call.
    const StoryContent& content_;
    Lint::Report& report_;
    // Scenario id, then trimmed label, to the row of its first definition. Filled by the
    // constructor and only read afterwards.
    std::map<int, std::map<std::string, size_t>> labels_;
    std::deque<State> queue_;
    // The keys of all states ever queued; their number becomes the state count of the result.
    std::unordered_set<std::string> seen_;
    std::set<std::string> kept_;  // the menus whose choices stay in the state
    RouteResult result_;
};

}  // namespace

// Each call makes a new walker, so nothing is carried from one story to the next except what the
// caller's report gathers.
RouteResult WalkRoutes(const StoryContent& content, Lint::Report& report) {
    return Walker(content, report).Walk();
}

}  // namespace QbTool::Routes

// The script's control-flow graph: one node per line, edges for falling through and for every jump target.
// Reachability is a breadth-first walk and the pause-less loops are the strongly connected components of
// the lines that do not pause, found with an explicit stack so that a long script cannot exhaust the
// call stack.
#include "lint/LintFlow.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lint/ScriptText.h"

namespace QbTool::Lint {
namespace {

using Graph = std::vector<std::vector<int>>;

// Turns a script into a graph and reports label errors, lines no path reaches and loops that never
// wait. FlowBuilder gathers the labels before it adds edges, because a jump may name a label
// further down; both later checks then only read the finished graph. Node numbers are indices into
// source.lines, starting at 0, and are turned into the file's line numbers only for messages.
// Pauses decides which lines count as a stop for the player, and those lines are what breaks a
// loop.
bool Pauses(const std::string& keyword) {
    return keyword == "テキスト" || keyword == "テキスト2" || keyword == "分岐" || keyword == "名前入力" ||
           keyword == "ウェイト";
}

// The label stays untrimmed so that LabelTarget can tell a name padded with blanks from one that
// is not defined; the element gives the column for the message.
struct LabelReference {
    size_t element;     // the element of the line that names the label
    std::string label;  // as written
};

// The labels a line may go to, with the element each is named in.
std::vector<LabelReference> LabelReferences(const SourceLine& line) {
    const std::string& keyword = Keyword(line.row);
    std::vector<LabelReference> references;
    // A jump with any other number of elements yields no target. As it does not fall through
    // either, its path ends there.
    if (keyword == "ジャンプ" && line.row.size() == 2) {
        references.push_back({1, line.row[1]});
    } else if (keyword == "分岐") {
        // Options start at element 2, after the keyword and the branch id, and the label is the
        // first part: "good/A/B/C" names "good". Split must return at least one part even for an
        // empty element.
        for (size_t i = 2; i < line.row.size(); ++i) {
            references.push_back({i, Split(line.row[i], '/')[0]});
        }
    } else if (keyword == "分岐ジャンプ") {
        // Here the label is the second part, so "2/good" names "good". An element without a slash
        // names no label and is skipped.
        for (size_t i = 2; i < line.row.size(); ++i) {
            const auto parts = Split(line.row[i], '/');
            if (parts.size() >= 2) {
                references.push_back({i, parts[1]});
            }
        }
    } else if (keyword == "親密度ジャンプ") {
        // These elements start right after the keyword and need exactly three parts, the label
        // last: "0/10/low" names "low".
        for (size_t i = 1; i < line.row.size(); ++i) {
            const auto parts = Split(line.row[i], '/');
            if (parts.size() == 3) {
                references.push_back({i, parts[2]});
            }
        }
    }
    return references;
}

// Keeps references to the source and the report, so both must outlive it. Build is meant to run
// once per object: a second run would find all labels already in labels_ and report them as
// defined twice.
class FlowBuilder {
  public:
    FlowBuilder(const Source& source, Report& report) : source_(source), report_(report) {}

    Graph Build() {
        CollectLabels();
        const int count = static_cast<int>(source_.lines.size());
        // The graph gets its full size first, so AddEdges can fill one node's list through a
        // reference that stays valid.
        Graph graph(static_cast<size_t>(count));
        for (int index = 0; index < count; ++index) {
            AddEdges(index, graph[static_cast<size_t>(index)]);
        }
        return graph;
    }

  private:
    void CollectLabels() {
        for (size_t index = 0; index < source_.lines.size(); ++index) {
            const SourceLine& line = source_.lines[index];
            if (Keyword(line.row) != "ラベル" || line.row.size() < 2) {
                continue;
            }
            const std::string name = Trim(line.row[1]);
            // The first definition stays in the table when a name repeats, so jumps lead to that
            // one and the message can quote its line.
            const auto [found, added] = labels_.emplace(name, static_cast<int>(index));
            if (!added) {
                const SourceLine& first = source_.lines[static_cast<size_t>(found->second)];
                report_.Error(source_.file, line.line, ElementColumn(line.raw, 1),
                              "the label \"" + name + "\" is defined twice (first at line " +
                                  std::to_string(first.line) + ")");
            }
        }
    }

    void AddEdges(int index, std::vector<int>& edges) {
        const SourceLine& line = source_.lines[static_cast<size_t>(index)];
        const std::string& keyword = Keyword(line.row);
        const int count = static_cast<int>(source_.lines.size());
        // The last line has no successor; -1 marks that, and running off the end adds no edge.
        const int next = index + 1 < count ? index + 1 : -1;
        // The interpreter does not move on by itself after the keywords that contain "分岐".
        const bool fallsThrough = keyword != "ジャンプ" && keyword != "ジャンプ2" &&
                                  keyword.find("分岐") == std::string::npos && keyword != "親密度ジャンプ";
        if (fallsThrough && next >= 0) {
            edges.push_back(next);
        }
        // The keyword contains "分岐", so it does not fall through, and it names no label. The lines
        // after it therefore count as unreached unless something else leads to them.
        if (keyword == "分岐キャンセル") {
            report_.Error(source_.file, line.line, 1,
                          "\"分岐キャンセル\" only undoes a choice while rewinding; written in a script it "
                          "stops the script on this line");
        }
        if (keyword == "ジャンプ2" && line.row.size() == 2) {
            const auto target = ToInt(Trim(line.row[1]));
            // Targets are indices from 0, and the line count itself is allowed as the end of the
            // script. With 10 lines, 9 is the last line, 10 is accepted without an edge, and 11 is
            // an error.
            if (!target || *target < 0 || *target > count) {
                report_.Error(source_.file, line.line, ElementColumn(line.raw, 1),
                              "\"ジャンプ2\" needs a line number from 0 to " + std::to_string(count) +
                                  ", got \"" + line.row[1] + "\"");
            } else if (*target < count) {
                edges.push_back(*target);
            }
        }
        // Two options with the same label add the same edge twice, which does not matter because
        // both walks skip lines they have already seen.
        for (const LabelReference& reference : LabelReferences(line)) {
            const int target = LabelTarget(line, reference);
            if (target >= 0) {
                // After "ジャンプ" and "親密度ジャンプ" the line after the label runs; a label does nothing.
                edges.push_back(target);
            }
        }
    }

    int LabelTarget(const SourceLine& line, const LabelReference& reference) {
        const std::string& keyword = Keyword(line.row);
        // A jump looks the label up as written; the others as well, but the label table holds trimmed names.
        const auto found = labels_.find(reference.label);
        if (found == labels_.end()) {
            // This only selects the wording. With a label "end" defined, a jump to " end" is told
            // about the blanks, while one to "ending" is told that the label is not defined.
            const bool trimmedExists = labels_.contains(Trim(reference.label));
            report_.Error(source_.file, line.line, ElementColumn(line.raw, reference.element),
                          "\"" + keyword + "\" goes to the label \"" + reference.label + "\", which " +
                              (trimmedExists ? "is written with blanks around it here" : "is not defined"));
            // No edge is added for an unresolved label, so lines that depended on this jump may
            // also be reported as unreached.
            return -1;
        }
        return found->second;
    }

    const Source& source_;
    Report& report_;
    std::map<std::string, int> labels_;
};

void CheckReachable(const Source& source, const Graph& graph, Report& report) {
    // Without this return an empty script would make the walk access element 0 of an empty vector.
    if (graph.empty()) {
        return;
    }
    std::vector<bool> reached(graph.size(), false);
    std::deque<int> queue{0};
    reached[0] = true;
    while (!queue.empty()) {
        const int index = queue.front();
        queue.pop_front();
        for (const int next : graph[static_cast<size_t>(index)]) {
            if (!reached[static_cast<size_t>(next)]) {
                // A line is marked when it is queued, not when it is taken out, so it enters the
                // queue at most once and loops in the script cannot keep the walk going.
                reached[static_cast<size_t>(next)] = true;
                queue.push_back(next);
            }
        }
    }
    // One warning per run of unreached lines, at its first line.
    for (size_t index = 0; index < graph.size(); ++index) {
        // Only a line whose predecessor was reached starts a run. If 4, 5 and 6 are unreached,
        // index 4 reports and extends to 6, while 5 and 6 are passed over.
        if (!reached[index] && (index == 0 || reached[index - 1])) {
            size_t last = index;
            while (last + 1 < graph.size() && !reached[last + 1]) {
                ++last;
            }
            const std::string span = last == index ? "this line"
                                                   : "lines " + std::to_string(source.lines[index].line) +
                                                         " to " + std::to_string(source.lines[last].line);
            report.Warning(source.file, source.lines[index].line, 0, "no path reaches " + span);
        }
    }
}

// Tarjan's strongly connected components over the lines that do not pause, without recursion.
void CheckPauselessLoops(const Source& source, const Graph& graph, Report& report) {
    const size_t count = graph.size();
    std::vector<bool> pauses(count);
    for (size_t i = 0; i < count; ++i) {
        pauses[i] = Pauses(Keyword(source.lines[i].row));
    }
    constexpr int UNSEEN = -1;
    // order is the number a line gets on its first visit; low is the smallest such number found so
    // far that it can get back to. onStack marks visited lines whose component is not complete
    // yet.
    std::vector<int> order(count, UNSEEN);
    std::vector<int> low(count, 0);
    std::vector<bool> onStack(count, false);
    std::vector<int> stack;
    int counter = 0;
    // Stands in for a recursive call: the line being visited and the next of its edges to follow,
    // so the visit can resume where it left off.
    struct Frame {
        int node;
        size_t edge;
    };
    // Each non-pausing line may serve as a root, so a loop that no path reaches is found as well.
    for (size_t root = 0; root < count; ++root) {
        if (pauses[root] || order[root] != UNSEEN) {
            continue;
        }
        std::vector<Frame> calls{{static_cast<int>(root), 0}};
        order[root] = low[root] = counter++;
        stack.push_back(static_cast<int>(root));
        onStack[root] = true;
        while (!calls.empty()) {
            Frame& frame = calls.back();
            const auto node = static_cast<size_t>(frame.node);
            if (frame.edge < graph[node].size()) {
                // The edge index advances before a new frame is pushed, because push_back may move
                // the frames and leave the reference dangling; after a push the loop starts over
                // with a fresh one.
                const auto next = static_cast<size_t>(graph[node][frame.edge++]);
                // Edges into pausing lines are ignored as if those lines were absent, so a cycle
                // through a text or a menu is not a component here.
                if (pauses[next]) {
                    continue;
                }
                if (order[next] == UNSEEN) {
                    order[next] = low[next] = counter++;
                    stack.push_back(static_cast<int>(next));
                    onStack[next] = true;
                    calls.push_back({static_cast<int>(next), 0});
                } else if (onStack[next]) {
                    // A visited line that has left the stack belongs to a finished component and
                    // must not lower this value, or separate loops would merge.
                    low[node] = std::min(low[node], order[next]);
                }
                continue;
            }
            if (low[node] == order[node]) {
                std::vector<int> component;
                int member = 0;
                do {
                    member = stack.back();
                    stack.pop_back();
                    onStack[static_cast<size_t>(member)] = false;
                    component.push_back(member);
                } while (member != frame.node);
                // A component of one line is a loop only if the line leads to itself, as a "ジャンプ2"
                // with its own index does.
                const bool selfLoop =
                    std::find(graph[node].begin(), graph[node].end(), frame.node) != graph[node].end();
                if (component.size() > 1 || selfLoop) {
                    // Lines come off the stack in visiting order, not script order, so the range
                    // is searched for. It may span lines that are not part of the loop.
                    const int first = *std::min_element(component.begin(), component.end());
                    const int last = *std::max_element(component.begin(), component.end());
                    report.Error(source.file, source.lines[static_cast<size_t>(first)].line, 0,
                                 "the lines " +
                                     std::to_string(source.lines[static_cast<size_t>(first)].line) + " to " +
                                     std::to_string(source.lines[static_cast<size_t>(last)].line) +
                                     " loop without a text, menu, name entry or wait: the script would never "
                                     "stop for the player");
                }
            }
            calls.pop_back();
            if (!calls.empty()) {
                const auto parent = static_cast<size_t>(calls.back().node);
                // This is the step after a recursive call returns: what the child can get back to,
                // its parent can as well. node was copied out earlier because pop_back ends the
                // life of the frame.
                low[parent] = std::min(low[parent], low[node]);
            }
        }
    }
}

}  // namespace

void CheckFlow(const Source& source, Report& report) {
    const Graph graph = FlowBuilder(source, report).Build();
    CheckReachable(source, graph, report);
    CheckPauselessLoops(source, graph, report);
}

}  // namespace QbTool::Lint

// The steps of a play run at its pauses: the player's actions (--do), as the scenario screen takes them,
// and the pictures (--shot).
#include <algorithm>
#include <stdexcept>

#include "PlaySession.h"
#include "data/UserData.h"
#include "engine/NovelManager.h"
#include "engine/ScenarioScreenFlags.h"
#include "engine/command/CommandTag.h"

namespace QbTool {
namespace {

namespace NE = Quenbrook::NovelEngine;

// What follows the line in "LINE:ACTION".
std::string ActionText(const PlayStep& step) {
    return step.text.substr(step.text.find(':') + 1);
}

bool OnTextLine() {
    const NE::AbstractCommand* command = NE::NovelManager::CurrentCommand();
    return command != nullptr && command->Keyword().find(NE::CommandTag::TEXT) != std::string::npos;
}

}  // namespace

// The steps of this line, in the order given: every --shot not yet taken, and the --do options from the
// first one not yet done while they name this line. Once a step has moved play on (a line has run), the
// rest wait for the next pause at the line.
void PlaySession::TakeSteps(const PlayPause& pause) {
    const std::vector<PlayStep>& steps = options_.steps;
    const unsigned long linesBefore = printer_.LinesStarted();
    size_t nextDo = 0;
    while (nextDo < steps.size() && (steps[nextDo].shot || done_[nextDo])) {
        ++nextDo;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        const PlayStep& step = steps[i];
        if (done_[i] || step.line != pause.line || (!step.shot && i != nextDo)) {
            continue;
        }
        if (printer_.LinesStarted() != linesBefore || complete_) {
            return;
        }
        done_[i] = true;
        Perform(step, pause);
        if (!step.shot) {
            do {
                ++nextDo;
            } while (nextDo < steps.size() && (steps[nextDo].shot || done_[nextDo]));
        }
    }
}

void PlaySession::Perform(const PlayStep& step, const PlayPause& pause) {
    if (step.shot) {
        screen_.Shot(step.out);
        Event("shot %d %s\n", pause.line, step.out.string().c_str());
        return;
    }
    const std::string action = ActionText(step);
    const std::string refusal = Refusal(step);
    if (!refusal.empty()) {
        Event("do %d %s: refused, %s\n", pause.line, action.c_str(), refusal.c_str());
        return;
    }
    Event("do %d %s\n", pause.line, action.c_str());
    Act(step);
    if (step.action == PlayAction::LANGUAGE) {
        EventPrinter::PrintSay(pause.line);
    }
}

// The scenario screen's rules: its buttons act only in normal play, forward and rewind only on a text
// line, forward only when the next text line has been read; a touch stops the three modes; the language
// button always acts; the backlog lists the text lines of the undo history.
std::string PlaySession::Refusal(const PlayStep& step) const {
    const bool normal = NE::NovelManager::GetPlayMode() == NE::PlayMode::NORMAL;
    switch (step.action) {
        case PlayAction::FORWARD:
        case PlayAction::REWIND:
            if (!normal) {
                return "not in normal play";
            }
            if (!OnTextLine()) {
                return "not on a text line";
            }
            if (step.action == PlayAction::FORWARD && !NE::NovelManager::ValidateAutoPlay()) {
                return "the next text line is unread, or a menu comes first";
            }
            return "";
        case PlayAction::AUTO:
            return normal ? "" : "not in normal play";
        case PlayAction::STOP:
            return normal ? "not in forward, rewind or auto play" : "";
        case PlayAction::LANGUAGE:
            return "";
        case PlayAction::BACKLOG: {
            if (!normal) {
                return "not in normal play";
            }
            const std::vector<int> lines = BacklogLines();
            if (std::find(lines.begin(), lines.end(), step.backlogLine) == lines.end()) {
                std::string listed;
                for (const int line : lines) {
                    listed += " " + std::to_string(line);
                }
                throw std::runtime_error("--do " + step.text + ": the backlog lists no line " +
                                         std::to_string(step.backlogLine) + " (it lists" +
                                         (listed.empty() ? " nothing" : listed) + ")");
            }
            return "";
        }
    }
    return "";
}

void PlaySession::Act(const PlayStep& step) {
    switch (step.action) {
        case PlayAction::FORWARD:
            NE::NovelManager::ForwardStart();
            break;
        case PlayAction::REWIND:
            NE::NovelManager::RewindStart();
            break;
        case PlayAction::AUTO:
            NE::NovelManager::AutoStart();
            break;
        case PlayAction::STOP:
            NE::NovelManager::AutoStop();  // the screen's stop handler, for a touch of the player
            break;
        case PlayAction::LANGUAGE:
            NE::ScenarioScreenFlags::unCurrentLineFlg = true;
            UserData::global.currentLanguage = step.language;
            NE::NovelManager::ChangeLanguage(static_cast<Quenbrook::LanguageCode>(step.language));
            break;
        case PlayAction::BACKLOG:
            // The backlog's model keeps the chosen line; the screen replays from it when the backlog closes.
            NE::ScenarioScreenFlags::backlogJumpLine = step.backlogLine;
            PlayAtLine(step.backlogLine);
            break;
    }
}

std::vector<int> PlaySession::BacklogLines() const {
    std::vector<int> lines;
    const NE::Context* context = NE::NovelManager::GetContext();
    if (context == nullptr) {
        return lines;
    }
    std::vector<NE::ScriptLine> entries = context->history.ToArray();
    std::reverse(entries.begin(), entries.end());
    for (const NE::ScriptLine& entry : entries) {
        if (entry.size() < 2 || (entry[1] != NE::CommandTag::TEXT && entry[1] != NE::CommandTag::TEXT2)) {
            continue;
        }
        const int line = std::stoi(entry[0]);
        if (lines.empty() || lines.back() != line) {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace QbTool

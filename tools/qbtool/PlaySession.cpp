// The play tool's run: the start at a line, the driving loop, menus and the steps at the pauses.
#include "PlaySession.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/NovelException.h"
#include "engine/NovelManager.h"
#include "engine/command/CustomCommand.h"
#include "engine/layer/Character.h"
#include "engine/master/Scenario.h"
#include "engine/master/Util.h"
#include "platform/core/Files.h"
#include "platform/core/Tween.h"

namespace QbTool {
namespace {

namespace NE = Quenbrook::NovelEngine;

// The script and where its lines stand in their file.
std::shared_ptr<NE::ScriptData> LoadScript(const PlayOptions& options, NE::ScriptSource& source) {
    if (options.script) {
        // `textLines` is filled by the parser and then read to build `source`, so parsing has to
        // come first. Through `source`, errors can name a place in the file.
        const std::string text = Quenbrook::Platform::ReadAllText(*options.script);
        std::vector<size_t> textLines;
        auto script = std::make_shared<NE::ScriptData>(
            NE::MasterEx::Util::ParseTSV(text, options.script->string(), textLines));
        source = NE::ScriptSource::FromTextLines(options.script->string(), textLines);
        return script;
    }
    // With chapter ids, Load returns the script and receives `source` to fill in as well.
    return std::make_shared<NE::ScriptData>(
        NE::MasterEx::Scenario::Load(options.charId, options.storyId, options.scenarioId, source));
}

}  // namespace

PlaySession::PlaySession(PlayOptions& options)
    : options_(options),
      printer_(options.strict),
      frames_(options.everyFrame, std::any_of(options.steps.begin(), options.steps.end(),
                                              [](const PlayStep& step) { return step.shot; })),
      screen_(options.font, options.boxWidth),
      source_(std::make_shared<NE::ScriptSource>()),
      done_(options.steps.size(), false) {
    printTimes = options.times;
    // The interpreter gets a plain pointer to a member of this session, which is why the
    // destructor takes it back.
    NE::NovelManager::observer = &printer_;
    NE::CustomCommand::Initialize();  // as the scenario screen does when it starts
    // Fills *source_ in place; MakeArgs later shares the same object with the interpreter, and
    // Describe reads it for error places.
    script_ = LoadScript(options, *source_);
}

// The observer goes first, so tearing down the interpreter prints nothing more. Both calls run
// before the members are destroyed, while the screen and the callbacks' `this` still exist.
PlaySession::~PlaySession() {
    NE::NovelManager::observer = nullptr;
    NE::NovelManager::Destroy();
}

// Connects the interpreter to this session: the screen's controls, the script, and callbacks that
// only record what happened for Run to act on later. The callbacks hold `this`, so the session
// must outlive the interpreter's use of them.
NE::NovelManagerArgs PlaySession::MakeArgs() {
    NE::NovelManagerArgs args;
    args.messageBox = screen_.MessageBox();
    args.namePlate = screen_.NamePlate();
    args.nameBakground = screen_.NameBackground();
    args.parentCanvas = {screen_.Layers()};
    args.charId = options_.charId;
    args.storyId = options_.storyId;
    args.scenarioId = options_.scenarioId;
    args.scenarioData = script_;
    args.scenarioSource = source_;
    args.onPlayComplete = [this](void*, const Quenbrook::Platform::EventArgs&) {
        Event("complete\n");
        // Ends the loop in Run at its next test.
        complete_ = true;
    };
    args.onStopAutoPlay = [](void*, const Quenbrook::Platform::EventArgs&) {};
    args.showBranchMenu = [this](const std::string& branchId, const std::vector<std::string>& labels,
                                 const std::vector<std::string>&) {
        std::string joined;
        for (size_t i = 0; i < labels.size(); ++i) {
            joined += (i == 0 ? "" : "/") + labels[i];
        }
        Event("menu %s %s\n", branchId.c_str(), joined.c_str());
        // Only remembers the menu; Choose answers it from the loop, outside this callback. Labels
        // "Yes" and "No" are printed as "Yes/No".
        menu_ = Menu{branchId, labels};
    };
    args.hideBranchMenu = [this] { menu_.reset(); };
    args.showUIFrame = [this](bool show) { screen_.ShowUIFrame(show); };
    // There is no name screen here: showing and hiding it do nothing, and any name is accepted.
    args.showNameScreen = [] {};
    args.checkNameValidate = [](const std::vector<std::string>&) { return true; };
    args.hideNameScreen = [] {};
    // The keys are Japanese for "character display" and "character update" and are matched as
    // text, so they must stay exactly as they are.
    args.restoreMethod = {{"キャラクター表示", &NE::Character::Restore},
                          {"キャラクター更新", &NE::Character::Update}};
    return args;
}

void PlaySession::PlayAtLine(int line) {
    screen_.ShowUIFrame(true);
    // Cancelled before the interpreter is set up, so tweens left from earlier play cannot go on
    // changing the new screen.
    Quenbrook::Platform::Tween::CancelAll();
    NE::NovelManager::Initialize(MakeArgs());
    if (line != 0) {
        NE::NovelManager::Skip(line);
        NE::NovelManager::Restore();
        // Prints the line the interpreter stands at, which is read back from it, not the argument.
        Event("restore %d\n", NE::NovelManager::GetContext()->currentLine);
    } else {
        // The interpreter's start clears the frame; a chapter begins with it as its record says.
        screen_.ShowUIFrame(NE::NovelManager::GetContext()->current.showUI);
    }
    NE::NovelManager::Play();
}

// Each turn does one thing, in a fixed order: a pending pause, a running command, a play mode
// other than normal, an open menu, and only then the next command. Returns 0 when the script
// completed with all steps carried out, 1 when it completed with steps left, and 3 when a menu
// found no choice.
int PlaySession::Run() {
    PlayAtLine(options_.start.value_or(0));
    // A chapter that neither ends nor waits for input within this many steps is stuck in a loop.
    constexpr long MAX_STEPS = 50'000'000;
    for (long step = 0; !complete_; ++step) {
        if (step > MAX_STEPS) {
            throw std::runtime_error("the script did not end (a loop without pauses?)");
        }
        // Asked first, so the steps for a pause are handled before play moves on. Taking the pause
        // clears it, so it is not handled twice.
        if (const std::optional<PlayPause> pause = printer_.TakePause()) {
            TakeSteps(*pause);
        } else if (NE::NovelManager::GetCommandState() == NE::NovelManager::CommandState::EXECUTE) {
            frames_.Step();
        } else if (NE::NovelManager::GetPlayMode() != NE::PlayMode::NORMAL) {
            StepMode();
        } else if (menu_) {
            if (!Choose()) {
                ReportLeftSteps();
                return 3;
            }
        } else {
            // Normal play with nothing running and no menu is waiting for the player, and this
            // stands for the player's key press.
            NE::NovelManager::DoNext();
        }
    }
    return ReportLeftSteps() ? 0 : 1;
}

// Takes the next number of --choices, counted from 1: with three labels, 1 to 3 are valid and 2
// selects labels[1]. With no number left it returns false and the menu stays open.
bool PlaySession::Choose() {
    if (options_.choices.empty()) {
        Event("no choice left for menu %s\n", menu_->branchId.c_str());
        return false;
    }
    const int option = options_.choices.front();
    options_.choices.pop_front();
    // The test for less than 1 comes first, so a negative number never reaches the cast to size_t.
    if (option < 1 || static_cast<size_t>(option) > menu_->labels.size()) {
        throw std::invalid_argument("--choices: menu " + menu_->branchId + " has no option " +
                                    std::to_string(option));
    }
    // Copied and cleared before the selection, because selecting may open another menu through
    // showBranchMenu; clearing afterwards would lose it.
    const Menu chosen = *menu_;
    menu_.reset();
    Event("choose %s %d\n", chosen.branchId.c_str(), option);
    NE::NovelManager::SelectBranchMenu(chosen.branchId, option,
                                       chosen.labels[static_cast<size_t>(option) - 1]);
    return true;
}

void PlaySession::StepMode() {
    // No command is running at this point, so with nothing due the mode would wait forever. The
    // error names the line and the step that ends it, for example --do 12:stop.
    if (!frames_.SomethingDue()) {
        const std::string mode(NE::PlayModeName(NE::NovelManager::GetPlayMode()));
        const int line = NE::NovelManager::CurrentCommand()->commandLine;
        throw std::runtime_error(mode + " play waits at line " + std::to_string(line) +
                                 " for the player to stop it (--do " + std::to_string(line) + ":stop)");
    }
    frames_.Step();
}

// done_ runs parallel to options_.steps, one flag per index. The messages go to standard error,
// which keeps the transcript on standard output unchanged. With no steps at all the result is
// true.
bool PlaySession::ReportLeftSteps() const {
    bool all = true;
    for (size_t i = 0; i < done_.size(); ++i) {
        if (done_[i]) {
            continue;
        }
        all = false;
        const PlayStep& step = options_.steps[i];
        std::fprintf(stderr, "qbtool play: %s %s was not carried out: play did not pause at line %d%s\n",
                     step.shot ? "--shot" : "--do", step.text.c_str(), step.line,
                     step.shot ? "" : " after the steps given before it");
    }
    return all;
}

std::string PlaySession::Describe(const std::exception& error) const {
    // An error that carries its own script place, or one raised before any line failed, is
    // described as it is. Otherwise the last failed line supplies the place, and its elements are
    // added below the message.
    if (dynamic_cast<const NE::ScriptLocation*>(&error) != nullptr || !printer_.FailedLine()) {
        return NE::DescribeError(error);
    }
    const auto& [line, command] = *printer_.FailedLine();
    return source_->Where(line) + ": " + error.what() + "\n    " + NE::JoinLine(command, "\t");
}

}  // namespace QbTool

// The play-mode starts and stops, the silent run to a line, the sound restore and the branch choice.
#include "data/StoryData.h"
#include "engine/NovelAudio.h"
#include "engine/NovelException.h"
#include "engine/NovelManager.h"
#include "engine/NovelObserver.h"
#include "engine/command/CommandTag.h"
#include "engine/commands/Effect.h"
#include "engine/flow/Branch.h"
#include "engine/flow/BranchMenu.h"
#include "engine/flow/TextLookAhead.h"

namespace Quenbrook::NovelEngine {

void NovelManager::RestoreAutoPlay() {
    Context* context = GetContext();
    if (context == nullptr) {
        return;
    }
    NovelAudio& audio = NovelAudio::Current();
    const CurrentData& current = context->current;
    if (!current.bgmId.empty()) {
        if (current.bgmId != audio.IsPlayBGMId()) {
            audio.PlayBGM(current.bgmId, true, 0);
        }
    } else {
        audio.StopBGM(0);
    }
    // Exactly the recorded looping effects are left sounding: restarted unless they already are.
    if (current.seId.empty()) {
        audio.StopSE(-1);
    } else if (audio.IsPlaySEId() != current.seId) {
        const std::vector<std::string> recorded = current.seId;
        audio.StopSE(-1);
        for (const std::string& id : recorded) {
            audio.PlaySE(id, true);
        }
    }
}

void NovelManager::SetPlayMode(PlayMode mode) {
    if (mode == playMode_) {
        return;
    }
    playMode_ = mode;
    if (observer != nullptr) {
        observer->OnModeChange(mode, context_ ? context_->currentLine : 0);
    }
}

void NovelManager::StopAutoPlay() {
    I().SetPlayMode(PlayMode::NORMAL);
}

bool NovelManager::ValidateAutoPlay() {
    Context* context = GetContext();
    if (context == nullptr) {
        return false;
    }
    const int next = Command::GetNextTextCommand(*context);
    return next == -1 || (next >= 0 && context->IsReadLine(next));
}

void NovelManager::ForwardStart() {
    I().SetPlayMode(PlayMode::FORWARD);
    DoNext();
}

void NovelManager::RewindStart() {
    NovelManager& self = I();
    if (!self.context_) {
        return;
    }
    self.context_->currentLine -= 1;
    self.SetPlayMode(PlayMode::REWIND);
    DoNext();
}

void NovelManager::AutoStart() {
    I().SetPlayMode(PlayMode::AUTO);
    DoNext();
}

// The player's stop. A stopped rewind resumes at the newest undo entry's line, one earlier for a
// character update (which belongs to the line before it).
void NovelManager::AutoStop() {
    NovelManager& self = I();
    if (self.playMode_ == PlayMode::FORWARD || self.playMode_ == PlayMode::REWIND) {
        RestoreAutoPlay();
    }
    if (self.playMode_ == PlayMode::REWIND && self.context_ && !self.context_->history.Empty()) {
        CommandHistory::Entry entry = self.context_->history.PopEntry();
        self.context_->currentLine = entry.line;
        if (!entry.command.empty() && entry.command[0] == CommandTag::CHARUPDATE) {
            self.context_->currentLine -= 1;
        }
    }
    self.SetPlayMode(PlayMode::NORMAL);
}

// Runs lines 0, 0, 1, … up to `line` without drawing or waiting; stops early at a pause (a branch menu
// without a recorded choice, the name entry). The current line is left on the line to run next in normal
// play (the last line run, or the one before the pausing command).
void NovelManager::Skip(int line) {
    NovelManager& self = I();
    if (!self.context_) {
        return;
    }
    Context& context = *self.context_;
    if (line >= context.totalLine) {
        line = context.totalLine - 1;
    }
    context.currentLine = 0;
    self.SetPlayMode(PlayMode::SKIP);
    try {
        Play();
        while (context.currentLine <= line && DoNext()) {
            context.currentLine += 1;
        }
    } catch (...) {
        self.SetPlayMode(PlayMode::NORMAL);
        throw;
    }
    context.currentLine -= 1;
    self.SetPlayMode(PlayMode::NORMAL);
}

void NovelManager::Restore() {
    NovelManager& self = I();
    if (!self.context_) {
        return;
    }
    RestoreAutoPlay();
    if (restoreLayers) {
        restoreLayers(self);
    }
    const CurrentData& current = self.context_->current;
    if (current.effectFire) {
        Effect::FireStart();
    }
    if (current.effectRain.size() >= 3) {
        Effect::RainStart(ParseFloat(current.effectRain[1]), ParseFloat(current.effectRain[2]));
    }
    if (current.effectSnow) {
        Effect::SnowStart();
    }
    if (self.ShowUIFrame) {
        self.ShowUIFrame(current.showUI);
    }
    if (changeLanguage) {
        changeLanguage(self);
    }
}

void NovelManager::SelectBranchMenu(const std::string& branchId, int selectId, const std::string& label) {
    NovelManager& self = I();
    if (!self.context_) {
        throw GeneralException("no scenario is running. branchId=" + branchId);
    }
    Context& context = *self.context_;
    // Checked before anything is recorded, so a bad choice changes no save data. A missing branch id or
    // label is the menu line's fault: the error names that line's place.
    int points = 0;
    try {
        points = Command::Branch::GetPoint(branchId, selectId);
        context.LabelLine(label);
    } catch (const ScriptDataException& error) {
        const ScriptSource none;
        const int line = context.currentLine;
        const bool known = line >= 0 && line < context.totalLine;
        throw LocatedError<ScriptDataException>(error, (self.source_ ? *self.source_ : none).Where(line),
                                                known ? JoinLine(context.Line(line), "\t") : std::string());
    }
    context.Story().SetBranchResult(branchId, selectId, true);
    context.uppedFriendly = points;
    context.currentLine += 1;
    Command::BranchMenu::Jump(context, label);
    self.commandState_ = CommandState::IDLE;
    self.CommandExecute();
}

}  // namespace Quenbrook::NovelEngine

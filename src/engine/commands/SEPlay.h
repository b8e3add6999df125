// "SE再生": plays a sound effect, looping when the repeat flag is "1"; fast play plays looping ones only.
#pragma once

#include <string>

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class SEPlay : public AbstractCommand {
  public:
    // Also appends a looping effect to the recorded list.
    void Validate() override;
    void CommandExecute() override;
    void CommandForward(bool screenUpdate) override;
    // Pushes "SE停止" and returns none.
    std::optional<ScriptLine> CreateRewindCommand() override;

    std::string seId;
    bool repeat = false;
};

}  // namespace Quenbrook::NovelEngine::Command

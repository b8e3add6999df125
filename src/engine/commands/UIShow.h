// "UI表示": shows the interface frame through the scenario screen's callback; skip play only records it.
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class UIShow : public AbstractCommand {
  public:
    // The frame callback must be set ("not set delegate function").
    void Validate() override;
    void CommandExecute() override { Apply(true); }
    void CommandForward(bool screenUpdate) override { Apply(screenUpdate); }
    std::optional<ScriptLine> CreateRewindCommand() override;

  private:
    void Apply(bool show);
};

}  // namespace Quenbrook::NovelEngine::Command

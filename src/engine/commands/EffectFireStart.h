// "炎表示": turns the fire effect on; skip play only records it.
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class EffectFireStart : public AbstractCommand {
  public:
    void Validate() override { RequireExactly(1); }
    void CommandExecute() override { Apply(true); }
    void CommandForward(bool screenUpdate) override { Apply(screenUpdate); }
    // Always undone by its opposite, even when the state did not change.
    std::optional<ScriptLine> CreateRewindCommand() override;

  private:
    void Apply(bool show);
};

}  // namespace Quenbrook::NovelEngine::Command

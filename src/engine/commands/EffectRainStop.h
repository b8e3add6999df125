// "雨非表示": stops rain; skip play only records it.
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class EffectRainStop : public AbstractCommand {
  public:
    void Validate() override { RequireExactly(1); }
    void CommandExecute() override { Apply(true); }
    void CommandForward(bool screenUpdate) override { Apply(screenUpdate); }
    // The rain line that was on, if any.
    std::optional<ScriptLine> CreateRewindCommand() override;

  private:
    void Apply(bool show);
};

}  // namespace Quenbrook::NovelEngine::Command

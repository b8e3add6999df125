// "ラベル": marks a jump target; the label table of a script is collected once when its context is made.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class Label : public AbstractCommand {
  public:
    // Label name (trimmed) -> line number of every "ラベル" line; a repeated name raises
    // "duplicate label. line={0},value={1}".
    static std::unordered_map<std::string, int> Collect(const ScriptData& data);

    void Validate() override { RequireExactly(2); }
    void CommandExecute() override {}
};

}  // namespace Quenbrook::NovelEngine::Command

// "名前入力": opens the name-entry screen and waits; nothing in forward, rewind and skip play.
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class NameInput : public AbstractCommand {
  public:
    void CommandExecute() override;
};

}  // namespace Quenbrook::NovelEngine::Command

// "NULL": does nothing and completes at once; also what comment lines and unknown keywords become.
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class Null : public AbstractCommand {
  public:
    void CommandExecute() override {}
};

}  // namespace Quenbrook::NovelEngine::Command

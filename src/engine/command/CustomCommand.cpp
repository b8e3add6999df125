// The table of extra commands (empty: the built-in keywords serve the game).
#include "engine/command/CustomCommand.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/command/CommandFactory.h"

namespace Quenbrook::NovelEngine {

namespace {

const std::vector<std::pair<std::string, std::string>> EXTRA_COMMANDS = {};

}  // namespace

void CustomCommand::Initialize() {
    for (const auto& [command, className] : EXTRA_COMMANDS) {
        CommandFactory::Unregister(command);
        CommandFactory::Register(command, className);
    }
}

}  // namespace Quenbrook::NovelEngine

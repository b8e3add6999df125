// Opening the name-entry screen from a script.
#include "engine/flow/NameInput.h"

#include "engine/NovelManager.h"

namespace Quenbrook::NovelEngine::Command {

void NameInput::CommandExecute() {
    isPause = true;
    NovelManager& manager = NovelManager::I();
    if (manager.ShowNameScreen) {
        manager.ShowNameScreen();
    }
}

}  // namespace Quenbrook::NovelEngine::Command

// The replay line of a backlog choice.
#include "screens/scenario/log/ScenarioLogModel.h"

#include <algorithm>

#include "engine/command/CommandTag.h"

using Quenbrook::NovelEngine::CommandTag;

// Recognises text lines by their first word and walks back from a chosen line to one a replay can
// start at.
bool ScenarioLogModel::IsTextLine(const Quenbrook::NovelEngine::ScriptLine& command) {
    return !command.empty() && (command[0] == CommandTag::TEXT || command[0] == CommandTag::TEXT2);
}

int ScenarioLogModel::ReplayLine(const Quenbrook::NovelEngine::ScriptData& script, int chosen) {
    const int last = static_cast<int>(script.size()) - 1;
    // In a script of 10 lines a choice of 14 starts the search at 9. An empty script makes last -1
    // and skips the loop.
    for (int at = std::min(chosen, last); at >= 0; --at) {
        if (IsTextLine(script[static_cast<size_t>(at)])) {
            return at;
        }
    }
    return 0;
}

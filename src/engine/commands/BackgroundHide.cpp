// The "背景非表示" command.
#include "engine/commands/BackgroundHide.h"

#include "engine/command/CommandTag.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/LayerManager.h"

namespace Quenbrook::NovelEngine::Command {

// Reads the fade time and builds the undo line from the record kept on the background layer.
void BackgroundHide::Validate() {
    RequireExactly(2);
    fadeTime = ParseFloat(parameters()[1]);
}

std::optional<ScriptLine> BackgroundHide::CreateRewindCommand() {
    const ScriptLine record = LayerRecord::Split(LayerManager::GetData(Layer::BACKGROUND));
    // Element 1 is the image id; a shorter record has none, so the undo becomes a hide.
    if (record.size() < 2) {
        return ScriptLine{std::string(CommandTag::BGHIDE), "0"};
    }
    return ScriptLine{std::string(CommandTag::BGSHOW), record[1], "0"};
}

}  // namespace Quenbrook::NovelEngine::Command

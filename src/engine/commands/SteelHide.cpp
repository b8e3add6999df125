// The "スチル非表示" command.
#include "engine/commands/SteelHide.h"

#include "engine/command/CommandTag.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/LayerManager.h"

namespace Quenbrook::NovelEngine::Command {

void SteelHide::Validate() {
    RequireExactly(2);
    fadeTime = ParseFloat(parameters()[1]);
}

std::optional<ScriptLine> SteelHide::CreateRewindCommand() {
    ScriptLine record = LayerRecord::Split(LayerManager::GetData(Layer::STEEL));
    if (record.empty()) {
        return ScriptLine{std::string(CommandTag::STEELHIDE), "0"};
    }
    return record;
}

}  // namespace Quenbrook::NovelEngine::Command

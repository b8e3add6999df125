// The "スチル非表示" command.
#include "engine/commands/SteelHide.h"

#include "engine/command/CommandTag.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/LayerManager.h"

namespace Quenbrook::NovelEngine::Command {

// Reads the fade time and leaves the fade and removal on the fixed still layer to the base class;
// the undo comes from that layer's record.
void SteelHide::Validate() {
    RequireExactly(2);
    fadeTime = ParseFloat(parameters()[1]);
}

std::optional<ScriptLine> SteelHide::CreateRewindCommand() {
    return LayerRecord::RecordOr(Layer::STEEL, ScriptLine{std::string(CommandTag::STEELHIDE), "0"});
}

}  // namespace Quenbrook::NovelEngine::Command

// The "カットイン非表示" command.
#include "engine/commands/CutinHide.h"

#include "engine/commands/LayerRecord.h"

namespace Quenbrook::NovelEngine::Command {

// Reads the slot and fade time of a cut-in hide and uses the slot's stored record as the undo
// line. Validate has to run first, because the record is looked up by the layerId it sets.
void CutinHide::Validate() {
    RequireExactly(3);
    layerCode = ParseInt(parameters()[1]);
    layerId = Layer::CHARACTER + static_cast<float>(layerCode);
    fadeTime = ParseFloat(parameters()[2]);
}

std::optional<ScriptLine> CutinHide::CreateRewindCommand() {
    return LayerRecord::Required(layerId, parameters());
}

}  // namespace Quenbrook::NovelEngine::Command

// The "カットイン表示" command.
#include "engine/commands/CutinShow.h"

#include "engine/command/CommandTag.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/Cutin.h"
#include "engine/layer/LayerManager.h"

namespace Quenbrook::NovelEngine::Command {

// Parses a cut-in line into the members from which LoadLayer later builds the picture, so Validate
// must run before the other methods.
void CutinShow::Validate() {
    RequireExactly(6);
    layerCode = ParseInt(parameters()[1]);
    layerId = Layer::CHARACTER + static_cast<float>(layerCode);
    imgCode = parameters()[2];
    posx = ParseInt(parameters()[3]);
    posy = ParseInt(parameters()[4]);
    SetFadeTime(ParseFloat(parameters()[5]));
}

Platform::GameObject* CutinShow::LoadLayer(float alpha) {
    return Cutin::LoadLayer(layerId, imgCode, Platform::Vector3{float(posx), float(posy), 1}, alpha);
}

// Looks at what the slot holds now, so it has to run before the new picture is loaded.
std::optional<ScriptLine> CutinShow::CreateRewindCommand() {
    if (!LayerManager::Contains(layerId)) {
        // The "0" is the fade time: undoing a show in empty slot 2 hides slot 2 with no fade.
        return ScriptLine{std::string(CommandTag::CUTINHIDE), parameters()[1], "0"};
    }
    return LayerRecord::Required(layerId, parameters());
}

}  // namespace Quenbrook::NovelEngine::Command

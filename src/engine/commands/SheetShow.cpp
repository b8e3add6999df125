// The "シート表示" command.
#include "engine/commands/SheetShow.h"

#include "engine/command/CommandTag.h"
#include "engine/commands/LayerAlpha.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/Sheet.h"

namespace Quenbrook::NovelEngine::Command {

// Parses the slot and colour, then lets the base class build, record and tween the sheet. Both
// alphas take the colour's own value, so the tween changes nothing: a colour with alpha 0.5 runs
// from 0.5 to 0.5 instead of the default 0 to 1.
void SheetShow::Validate() {
    RequireExactly(3);
    layerCode = ParseInt(parameters()[1]);
    layerId = Layer::CHARACTER + static_cast<float>(layerCode);
    const std::optional<Platform::Color> parsed = LayerRecord::ParseColor(parameters()[2]);
    if (!parsed) {
        ThrowInvalidParameters();
    }
    color = *parsed;
    fadeTime = 0;
    fromAlpha = color.a;
    toAlpha = color.a;
}

Platform::GameObject* SheetShow::LoadLayer(float) {
    return Sheet::LoadLayer(layerId, color);
}

void SheetShow::CommandForward(bool screenUpdate) {
    ScreenImageShowBase::CommandForward(screenUpdate);
    if (!screenUpdate) {
        // Follows the base call, which obtains the layer and records the line on it; with screen
        // update LoadLayer has already applied the colour.
        LayerAlpha::SetFirstColor(LayerAlpha::IdOf(LayerManager::Get(layerId)), color);
    }
}

std::optional<ScriptLine> SheetShow::CreateRewindCommand() {
    return ScriptLine{std::string(CommandTag::SHEETHIDE), parameters()[1]};
}

}  // namespace Quenbrook::NovelEngine::Command

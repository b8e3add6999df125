// The "シート非表示" command.
#include "engine/commands/SheetHide.h"

#include "engine/NovelException.h"
#include "engine/commands/LayerAlpha.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/LayerManager.h"

namespace Quenbrook::NovelEngine::Command {

// Finds the sheet by its slot, rejects the line if that layer is empty, and leaves the removal to
// the base class. The undo line has to be built before that removal, because both the record and
// the present colour are read from the layer.
void SheetHide::Validate() {
    RequireExactly(2);
    layerCode = ParseInt(parameters()[1]);
    layerId = Layer::CHARACTER + static_cast<float>(layerCode);
    fadeTime = 0;
    if (!LayerManager::Contains(layerId)) {
        throw ScriptDataException("not found sheet. layer=" + LayerRecord::Number(layerId));
    }
}

std::optional<ScriptLine> SheetHide::CreateRewindCommand() {
    ScriptLine record = LayerRecord::Split(LayerManager::GetData(layerId));
    const std::optional<Platform::Color> present =
        LayerAlpha::FirstColor(LayerAlpha::IdOf(LayerManager::Get(layerId)));
    // Element 2 is the colour that gets replaced, so a shorter record has nothing to write it to.
    if (record.size() < 3 || !present) {
        return std::nullopt;  // not a sheet that a line could bring back
    }
    record[2] = LayerRecord::ColorText(*present);
    return record;
}

}  // namespace Quenbrook::NovelEngine::Command

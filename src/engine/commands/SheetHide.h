// "シート非表示": removes the sheet of a slot (its fade time is always 0).
#pragma once

#include "engine/commands/ScreenImageHideBase.h"

namespace Quenbrook::NovelEngine::Command {

class SheetHide : public ScreenImageHideBase {
  public:
    // Exactly: slot; the slot must hold a layer ("not found sheet. layer=" and its index).
    void Validate() override;
    // The sheet's record in the colour it has now (a "シート更新" may have changed it since).
    std::optional<ScriptLine> CreateRewindCommand() override;

    float GetLayerId() override { return layerId; }
    LayerItem GetLayerItem() override { return LayerItem::SHEET; }

    int layerCode = 0;
};

}  // namespace Quenbrook::NovelEngine::Command

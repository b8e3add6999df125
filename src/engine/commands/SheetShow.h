// "シート表示": lays a flat colour over the whole screen on a script layer, at once and in every mode.
#pragma once

#include "engine/commands/ScreenImageShowBase.h"
#include "platform/core/Math.h"

namespace Quenbrook::NovelEngine::Command {

class SheetShow : public ScreenImageShowBase {
  public:
    // Exactly: slot, colour as r/g/b/a. There is no fade: the sheet starts and stays at its colour's alpha.
    void Validate() override;
    // Skip play also tints the recorded layer, so the undo lines of later sheet lines read its colour.
    void CommandForward(bool screenUpdate) override;
    // A hide of the slot.
    std::optional<ScriptLine> CreateRewindCommand() override;

    bool IsOverlap() override { return false; }
    float GetLayerId() override { return layerId; }
    LayerItem GetLayerItem() override { return LayerItem::SHEET; }
    // The sheet shows its own colour, alpha included, whatever `alpha` says.
    Platform::GameObject* LoadLayer(float alpha) override;

    int layerCode = 0;
    Platform::Color color;
};

}  // namespace Quenbrook::NovelEngine::Command

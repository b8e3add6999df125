// "カットイン表示": fades a picture in at a pixel position on a script layer, replacing the one there at
// once.
#pragma once

#include <string>

#include "engine/commands/ScreenImageShowBase.h"

namespace Quenbrook::NovelEngine::Command {

class CutinShow : public ScreenImageShowBase {
  public:
    // Exactly: slot, image code, x, y (whole pixels), fade time in seconds.
    void Validate() override;
    // The record of the picture in the slot, or a hide of the slot when it was empty. A slot whose layer
    // has no record stops the line ("cant create rewind command. command=" and the line).
    std::optional<ScriptLine> CreateRewindCommand() override;

    bool IsOverlap() override { return false; }
    float GetLayerId() override { return layerId; }
    LayerItem GetLayerItem() override { return LayerItem::CUTIN; }
    Platform::GameObject* LoadLayer(float alpha) override;

    int layerCode = 0;
    std::string imgCode;
    int posx = 0;
    int posy = 0;
};

}  // namespace Quenbrook::NovelEngine::Command

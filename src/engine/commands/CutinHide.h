// "カットイン非表示": fades the cut-in of a slot out and removes it.
#pragma once

#include "engine/commands/ScreenImageHideBase.h"

namespace Quenbrook::NovelEngine::Command {

class CutinHide : public ScreenImageHideBase {
  public:
    // Exactly: slot, fade time in seconds.
    void Validate() override;
    // The cut-in's record; a slot without one stops the line, since nothing could bring it back.
    std::optional<ScriptLine> CreateRewindCommand() override;

    float GetLayerId() override { return layerId; }
    LayerItem GetLayerItem() override { return LayerItem::CUTIN; }

    int layerCode = 0;
};

}  // namespace Quenbrook::NovelEngine::Command

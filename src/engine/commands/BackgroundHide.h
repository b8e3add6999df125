// "背景非表示": fades the background out and removes it.
#pragma once

#include "engine/commands/ScreenImageHideBase.h"

namespace Quenbrook::NovelEngine::Command {

class BackgroundHide : public ScreenImageHideBase {
  public:
    // Exactly: fade time in seconds.
    void Validate() override;
    // The background shown now, without a fade; a hide when there is none.
    std::optional<ScriptLine> CreateRewindCommand() override;

    float GetLayerId() override { return Layer::BACKGROUND; }
    LayerItem GetLayerItem() override { return LayerItem::BACKGROUND; }
};

}  // namespace Quenbrook::NovelEngine::Command

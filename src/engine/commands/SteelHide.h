// "スチル非表示": fades the still out and removes it.
#pragma once

#include "engine/commands/ScreenImageHideBase.h"

namespace Quenbrook::NovelEngine::Command {

class SteelHide : public ScreenImageHideBase {
  public:
    // Exactly: fade time in seconds.
    void Validate() override;
    // The still's record, or a hide when there is none.
    std::optional<ScriptLine> CreateRewindCommand() override;

    float GetLayerId() override { return Layer::STEEL; }
    LayerItem GetLayerItem() override { return LayerItem::STEEL; }
};

}  // namespace Quenbrook::NovelEngine::Command

// "背景表示": fades a background in over the one shown (which stays visible underneath until the fade ends).
#pragma once

#include <string>

#include "engine/commands/ScreenImageShowBase.h"

namespace Quenbrook::NovelEngine::Command {

class BackgroundShow : public ScreenImageShowBase {
  public:
    // Exactly: image id, fade time in seconds.
    void Validate() override;
    // The background's record, or a hide when there was none.
    std::optional<ScriptLine> CreateRewindCommand() override;

    float GetLayerId() override { return Layer::BACKGROUND; }
    LayerItem GetLayerItem() override { return LayerItem::BACKGROUND; }
    Platform::GameObject* LoadLayer(float alpha) override;

    std::string imageId;
};

}  // namespace Quenbrook::NovelEngine::Command

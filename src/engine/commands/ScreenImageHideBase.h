// The hide half of the screen-image commands: fades the picture of a layer out and removes it in normal
// and auto play; removes it at once in forward, rewind and skip play.
#pragma once

#include <cstdint>

#include "engine/command/AbstractCommand.h"
#include "engine/layer/Layer.h"

namespace Quenbrook::NovelEngine::Command {

class ScreenImageHideBase : public AbstractCommand {
  public:
    void Initialize() override;
    // Without a picture on the layer the line completes at once.
    void CommandExecute() override;
    void CommandForward(bool) override;
    // A tap never shortens the fade.
    bool CommandCancel(bool) override { return true; }

    virtual float GetLayerId() = 0;
    virtual LayerItem GetLayerItem() = 0;

    uint64_t layer = 0;  // object id
    float layerId = 0;
    float fadeTime = 0;  // seconds
};

}  // namespace Quenbrook::NovelEngine::Command

// The show half of the screen-image commands: fades a picture in on its layer in normal and auto play,
// shows it at once in forward and rewind play, and only records the line on the layer in skip play.
#pragma once

#include <cstdint>

#include "engine/command/AbstractCommand.h"
#include "engine/layer/Layer.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::NovelEngine::Command {

class ScreenImageShowBase : public AbstractCommand {
  public:
    // Each line starts with no layers, index 0, no fade and alphas 0 to 1.
    void Initialize() override;
    void CommandExecute() override;
    void CommandForward(bool screenUpdate) override;
    // A tap never shortens the fade.
    bool CommandCancel(bool) override { return true; }

    // True: the old picture stays fully visible one index below while the new one fades in over it
    // (backgrounds and stills). False: the registry replaces the picture in the slot at once.
    virtual bool IsOverlap() { return true; }
    virtual float GetLayerId() = 0;
    virtual LayerItem GetLayerItem() = 0;
    // Builds the picture on the layer at GetLayerId() with `alpha`; returns the layer's object.
    virtual Platform::GameObject* LoadLayer(float alpha) = 0;

    uint64_t oldLayer = 0;  // object ids
    uint64_t layer = 0;
    float layerId = 0;
    float fadeTime = 0;  // seconds
    float fromAlpha = 0;
    float toAlpha = 1;

  protected:
    // The fade time of the line: fadeTime, and fromAlpha 1 without a fade (0 with one).
    void SetFadeTime(float seconds);

  private:
    float OldLayerId() const { return layerId - 1; }
    // The layer's data: the line joined by tabs.
    void Record();
    void OnFadeEnd();
};

}  // namespace Quenbrook::NovelEngine::Command

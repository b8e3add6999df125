// "トランジション001": two black shutter halves slide in from the top and bottom edges and meet, or slide
// apart.
#pragma once

#include <cstdint>

#include "engine/command/AbstractCommand.h"
#include "engine/layer/Layer.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::NovelEngine::Command {

// The shutter lives on layer TRANSITION + 1 and stays there after its motion unless the line removes it.
// A tap never shortens it; skip play leaves it alone.
class Transition001 : public AbstractCommand {
  public:
    static constexpr float LAYER = Layer::TRANSITION + 1;
    static constexpr const char* ASSET_BUNDLE = "transition";
    static constexpr const char* PICTURE = "transition_001";

    void Validate() override;
    void CommandExecute() override { DoTransition(1); }
    void CommandForward(bool screenUpdate) override;
    bool CommandCancel(bool force) override;
    // The opposite motion over the same time, removing the shutter when this line keeps it and keeping
    // it when this line removes it.
    std::optional<ScriptLine> CreateRewindCommand() override;

    // The halves of the shutter on its layer, by object id.
    uint64_t topTransform = 0;
    uint64_t bottomTransform = 0;
    float baseValue = 0;    // distance of each half's centre from the middle at the start
    float changeValue = 0;  // +1 the halves move towards each other, -1 apart

    bool closes = false;
    float duration = 0;  // seconds
    int removeFlag = 0;  // 1: the shutter's layer goes when the motion ends

  private:
    void DoTransition(float rate);
    // Finds the halves on the shutter layer, or builds the layer; returns the picture's height.
    float PrepareLayer();
    static Platform::GameObject* BuildLayer();
    void Place(float value);
};

}  // namespace Quenbrook::NovelEngine::Command

// "トランジション003": the camera, the background or one layer jumps to random places for a while, then
// goes back where it was.
#pragma once

#include <cstdint>
#include <random>

#include "engine/command/AbstractCommand.h"
#include "platform/core/Math.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::NovelEngine::Command {

// The jumps are spaced by the real clock: a jump comes on the first frame after `interval` seconds have
// gathered since the last one (every frame for interval 0). A tap never shortens the shake; skip play
// leaves it out; it records no undo line.
class Transition003 : public AbstractCommand {
  public:
    static constexpr int TARGET_CAMERA = 1;
    static constexpr int TARGET_BACKGROUND = 2;

    void Validate() override;
    void CommandExecute() override { DoTransition(1); }
    void CommandForward(bool screenUpdate) override;
    bool CommandCancel(bool force) override;
    std::optional<ScriptLine> CreateRewindCommand() override { return std::nullopt; }

    // Seeds the random places (tests).
    void Seed(unsigned seed) { random_.seed(seed); }

    uint64_t targetTransform = 0;  // the shaken object's id
    int targetType = 0;
    int layerCode = 0;
    float vertical = 0;  // the range either side of the origin, in the target's local units
    float horizon = 0;
    double duration = 0;  // seconds
    double interval = 0;
    double deltaTime = 0;   // real seconds gathered since the last jump
    double latestTime = 0;  // the real clock when deltaTime last grew
    Platform::Vector2 maxRange{};
    Platform::Vector2 minRange{};
    Platform::Vector3 originPosition{};

  private:
    void DoTransition(float rate);
    // The main camera (made when the scene has none), the background layer or the layer 300 + layer
    // code; a missing layer raises the registry's error.
    static Platform::GameObject* FindTarget(int type, int code);
    void Frame();
    void Finish();

    std::mt19937 random_{std::random_device{}()};
};

}  // namespace Quenbrook::NovelEngine::Command

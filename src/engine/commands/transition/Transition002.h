// "トランジション002": a full-screen slit wipe in n slits, rightwards or leftwards, uncovering or covering
// the screen.
#pragma once

#include <memory>

#include "engine/command/AbstractCommand.h"
#include "engine/commands/transition/Slit.h"
#include "engine/layer/Layer.h"

namespace Quenbrook::Platform {
class Material;
}

namespace Quenbrook::NovelEngine::Command {

// The slit stays on layer TRANSITION after its wipe until another slit replaces it or a line with
// duration 0 removes it (in normal and auto play; in forward and rewind play such a line wipes over 0 s).
// A tap never shortens it; skip play leaves it alone.
class Transition002 : public AbstractCommand {
  public:
    static constexpr float LAYER = Layer::TRANSITION;
    static constexpr const char* ASSET_BUNDLE = "transition";
    static constexpr const char* MATERIAL = "SlitMaterial001";
    static constexpr int DEFAULT_SPLIT_COUNT = 10;

    void Validate() override;
    void CommandExecute() override;
    void CommandForward(bool screenUpdate) override;
    bool CommandCancel(bool force) override;
    // The same wipe with the other fade type and the other direction: it plays this one backwards.
    std::optional<ScriptLine> CreateRewindCommand() override;

    std::unique_ptr<Trasition::Slit> slit;
    std::shared_ptr<Platform::Material> material;  // the running slit's own material
    float fadeTime = 0;                            // seconds
    int splitCount = DEFAULT_SPLIT_COUNT;
    Trasition::SlitFadeType fadeType = Trasition::SlitFadeType::Transparent;
    Trasition::SlitDirection fadeDirection = Trasition::SlitDirection::Right;

  private:
    void DoTransition(float rate);
};

}  // namespace Quenbrook::NovelEngine::Command

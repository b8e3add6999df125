// "スチル表示": fades a still in over the one shown and, in normal and auto play, unlocks it in the gallery.
#pragma once

#include <string>

#include "engine/commands/ScreenImageShowBase.h"

namespace Quenbrook::NovelEngine::Command {

class SteelShow : public ScreenImageShowBase {
  public:
    // Exactly: character id, still id, fade time in seconds.
    void Validate() override;
    // Shows the still, then adds it to the character's seen stills and saves the settings file at once.
    void CommandExecute() override;
    // The still's record, or a hide when there was none.
    std::optional<ScriptLine> CreateRewindCommand() override;

    float GetLayerId() override { return Layer::STEEL; }
    LayerItem GetLayerItem() override { return LayerItem::STEEL; }
    Platform::GameObject* LoadLayer(float alpha) override;

    int charId = 0;
    std::string steelId;

  private:
    void RecordSeen() const;
};

}  // namespace Quenbrook::NovelEngine::Command

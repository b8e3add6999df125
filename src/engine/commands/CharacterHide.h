// "キャラクター非表示": fades out and removes the portrait of one slot, or of every slot for slot 0;
// forward, rewind and skip play remove at once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class CharacterHide : public AbstractCommand {
  public:
    static constexpr float DEFAULT_FADE_SECONDS = 0.3f;

    // Two or three elements: the slot (0 for every character layer) and a fade time in whole seconds.
    void Validate() override;
    void CommandExecute() override;
    void CommandForward(bool) override { RemoveLayers(); }
    // A running fade always plays to its end.
    bool CommandCancel(bool) override { return false; }
    // Pushes the show line of every portrait it takes away (one per rewind step, the highest layer
    // first) and returns none.
    std::optional<ScriptLine> CreateRewindCommand() override;

    float layerId = 0;
    int layerCode = 0;
    float fadeTime = DEFAULT_FADE_SECONDS;  // seconds
    float animeSpeed = 1;

  private:
    bool AllSlots() const { return layerCode == 0; }
    void RemoveLayers();

    std::vector<uint64_t> layers_;  // object ids of the layers being faded
};

}  // namespace Quenbrook::NovelEngine::Command

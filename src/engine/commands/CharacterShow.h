// "キャラクター表示": puts a portrait on a character slot, fading it in, or cross-fading from the portrait
// that was there; forward and rewind play show it at once, skip play only records the line on the layer.
#pragma once

#include <cstdint>
#include <string>

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class CharacterShow : public AbstractCommand {
  public:
    static constexpr float DEFAULT_FADE_SECONDS = 0.3f;

    // At least five elements: slot, image code, size code, position code, then optionally the parts code,
    // the fade time and an alpha (parsed, never used).
    void Validate() override;
    void CommandExecute() override;
    void CommandForward(bool screenUpdate) override;
    // A running fade always plays to its end.
    bool CommandCancel(bool) override { return false; }
    // The show line that built the slot's portrait, or a hide of the slot when it was empty.
    std::optional<ScriptLine> CreateRewindCommand() override;

    float layerId = 0;
    int layerCode = 0;
    std::string imgCode;
    int sizeCode = 0;
    int positionCode = 0;
    std::string partsCode;
    float animeSpeed = 1;
    float alpha = -1;
    float fadeSpeed = DEFAULT_FADE_SECONDS;  // seconds

  private:
    // The old portrait waits underneath at this index while the new one fades in over it.
    float OldLayerId() const { return layerId - 0.5f; }
    // Whether the old portrait shows the same image at the same size (the new one then swaps in at once).
    bool SamePortrait(const std::string& oldRecord) const;
    // Puts the portrait at full alpha after a cross-fade, so the pictures the removed layer shared are its
    // own.
    void DressAgain();
    void OnFadeEnd(bool crossFade);

    uint64_t newLayer_ = 0;  // object ids
    uint64_t oldLayer_ = 0;
};

}  // namespace Quenbrook::NovelEngine::Command

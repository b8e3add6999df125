// "キャラクター更新": fades a portrait to an alpha and moves it to a position or a position code, each over
// its own duration (five times faster in forward and rewind play); skip play only records the line.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/command/AbstractCommand.h"
#include "engine/layer/Character.h"
#include "platform/core/Math.h"

namespace Quenbrook::NovelEngine::Command {

class CharacterUpdate : public AbstractCommand {
  public:
    using Effect = std::pair<int, std::vector<std::string>>;  // type, the effect's fields ("/"-separated)

    // The slot must hold a layer; each effect type at most once; MOVE and MOVE2 exclude each other; every
    // effect has its fields and numbers.
    void Validate() override;
    void CommandExecute() override { Start(); }
    void CommandForward(bool screenUpdate) override;
    // A running fade or move always plays to its end.
    bool CommandCancel(bool) override { return false; }
    // The line that puts the portrait back to the alpha and place it has now, over the same durations; a
    // MOVE2 also writes its target position code into the show records of the slot.
    std::optional<ScriptLine> CreateRewindCommand() override;

    float layerId = 0;
    std::vector<int> tweenIds;
    std::vector<Effect> effects;  // in the order of the line

  private:
    const Effect* Find(CharacterUpdateType type) const;
    void CheckFields(const std::string& element, const Effect& effect) const;
    void Start();
    void StartTween(const Effect& effect, uint64_t layer);
    // Completes the line once: when its last tween ends, or in auto play when the first one does.
    void OnTweenEnd(uint64_t serial);
    void MoveShowRecords(int positionCode) const;

    uint64_t serial_ = 0;  // tells this line's tweens from those an earlier line left running
    size_t running_ = 0;
    bool completed_ = false;
};

}  // namespace Quenbrook::NovelEngine::Command

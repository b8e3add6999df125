// "シート更新": turns a sheet to another colour over a duration (five times faster in forward and rewind
// play), optionally removing it at the end; skip play writes the colour into the sheet's record.
#pragma once

#include <cstdint>

#include "engine/command/AbstractCommand.h"
#include "platform/core/Math.h"

namespace Quenbrook::NovelEngine::Command {

class SheetUpdate : public AbstractCommand {
  public:
    // Four or five elements: slot, target colour r/g/b/a, duration in seconds, delete flag (1 removes the
    // sheet at the end; 0 when absent). The slot must hold a layer ("not found sheet. layer=" and its index).
    void Validate() override;
    void CommandExecute() override;
    void CommandForward(bool screenUpdate) override;
    // A tap never shortens the change.
    bool CommandCancel(bool) override { return true; }
    // Pushes a change back to the present colour and, for a deleting line, first a show in the target
    // colour (so rewinding re-creates the sheet, then turns it back); returns none.
    std::optional<ScriptLine> CreateRewindCommand() override;

    float layerId = 0;
    Platform::Color color;
    float fadeTime = 0;  // seconds
    int deleteFlag = 0;
    uint64_t image = 0;  // object id of the sheet's layer, whose first image control is the sheet
    Platform::Color fromColor;

  private:
    bool Deletes() const { return deleteFlag == 1; }
    void RemoveIfDeleting();
};

}  // namespace Quenbrook::NovelEngine::Command

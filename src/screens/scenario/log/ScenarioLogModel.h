// The backlog's model: the line the player chose to replay from, and which line a choice replays from.
#pragma once

#include "app/ModelBase.h"
#include "engine/ScenarioScreenFlags.h"
#include "engine/ScriptLine.h"

class ScenarioLogModel : public Quenbrook::ModelBase {
  public:
    // The script line chosen in the backlog; -1 when none was chosen. The scenario screen reads it when
    // the backlog closes, and the interpreter compares it with the current line when a command completes,
    // so both share the interpreter's flag.
    static inline int& line = Quenbrook::NovelEngine::ScenarioScreenFlags::backlogJumpLine;

    // Whether a script line shows text ("テキスト" or "テキスト2"): the lines the backlog lists.
    static bool IsTextLine(const Quenbrook::NovelEngine::ScriptLine& command);

    // The line a replay from `chosen` starts at: `chosen` itself when it is a text line of `script`,
    // else the nearest earlier text line (an entry of a script edited since, or a number past its end);
    // 0 when no text line comes before it. Never beyond the script.
    static int ReplayLine(const Quenbrook::NovelEngine::ScriptData& script, int chosen);
};

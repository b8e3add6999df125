// Flags of the scenario and backlog screens that the interpreter reads and clears when a command completes.
#pragma once

namespace Quenbrook::NovelEngine {

// The screens live above the engine, so they keep these here and set them through this struct. Each flag
// is about the completion of the line running when it is set: the interpreter clears it at that completion,
// and drops it when the next line starts without one (the line had completed before).
struct ScenarioScreenFlags {
    // The script line chosen in the backlog; -1 when none was chosen.
    static inline int backlogJumpLine = -1;
    // Set when the option screen closes: the next completion does not move the line.
    static inline bool unloadFlg = false;
    // Set on a language switch: the next completion moves to the line after the completed command.
    static inline bool unCurrentLineFlg = false;

    static void Reset() {
        backlogJumpLine = -1;
        unloadFlg = false;
        unCurrentLineFlg = false;
    }
};

}  // namespace Quenbrook::NovelEngine

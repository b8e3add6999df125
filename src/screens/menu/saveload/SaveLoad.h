// The save and load screen's interface-text keys.
#pragma once

class SaveLoad {
  public:
    static constexpr const char* UI = "0007-";
    static constexpr const char* ID_CONFIRM_OVERWRITE = "0007-0001";  // save onto a used slot?
    static constexpr const char* ID_CONFIRM_SAVE = "0007-0002";       // save onto an empty slot?
    static constexpr const char* ID_NO_SAVEDATA = "0007-0003";        // an empty slot; loading one
    static constexpr const char* ID_ADDITION = "0007-0005";           // a story other than the first
    static constexpr const char* ID_PROLOGUE = "0007-0006";           // the prologue's name
    static constexpr const char* ID_DAMAGED = "0007-0011";            // the label of a damaged slot
    static constexpr const char* ID_DAMAGED_LOAD = "0007-0012";       // loading a damaged slot
    static constexpr const char* ID_SAVE_FAILED = "0007-0013";        // a save that could not be written
    static constexpr const char* ID_CHAPTER_MOVED = "0007-0014";      // {0}: the chapter play resumes at
    static constexpr const char* ID_CHAPTER_GONE = "0007-0015";       // no chapter of the story is left
};

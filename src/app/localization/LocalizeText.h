// The interface-text keys shared by every screen; each screen keeps its own keys beside its code.
#pragma once

namespace Quenbrook {

struct LocalizeText {
    static constexpr const char* ID_YES = "0000-0001";
    static constexpr const char* ID_NO = "0000-0002";
    static constexpr const char* ID_CONFIRM = "0000-0003";  // confirmation dialog title
    static constexpr const char* ID_JAPANESE = "0000-0004";
    static constexpr const char* ID_ENGLISH = "0000-0005";
    static constexpr const char* ID_SPANISH = "0000-0006";
    static constexpr const char* ID_ERROR = "0000-0007";  // error dialog title
    static constexpr const char* ID_CLOSE = "0000-0008";
    static constexpr const char* ID_BACK = "0000-0009";
    static constexpr const char* ID_EXIT = "0000-0010";  // quit the game
    static constexpr const char* ID_DONE = "0000-0011";
    static constexpr const char* ID_RETRY = "0000-0012";
    static constexpr const char* ID_CHAPTER = "0000-0013";   // chapter label
    static constexpr const char* ID_CHAPTER2 = "0000-0014";  // second chapter label
};

}  // namespace Quenbrook

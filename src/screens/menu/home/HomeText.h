// The home screen's interface-text keys.
#pragma once

struct Home {
    static constexpr const char* UI = "0022-";
    static constexpr const char* ID_NO_READ_PROLOGUE = "0022-0001";  // the prologue must be read first
    static constexpr const char* ID_SCREEN_FAILED = "0022-0002";     // a screen could not be opened
};

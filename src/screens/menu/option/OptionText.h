// The option screen's interface-text keys.
#pragma once

struct Option {
    static constexpr const char* UI = "0005-";
    static constexpr const char* ID_CONFIRM = "0005-0001";      // reset the settings?
    static constexpr const char* ID_SAMPLE = "0005-0002";       // the sample line of the text speed
    static constexpr const char* ID_SAVE_FAILED = "0005-0003";  // the settings could not be written
    static constexpr const char* ID_NAME_FAILED = "0005-0004";  // the name entry could not be opened
};

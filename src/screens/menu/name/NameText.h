// The name entry's interface-text keys.
#pragma once

struct Name {
    static constexpr const char* UI = "0004-";
    static constexpr const char* ID_INPUT = "0004-0002";        // the field's placeholder
    static constexpr const char* ID_CONFIRM = "0004-0004";      // asked under the name before it is kept
    static constexpr const char* ID_ERROR = "0004-0005";        // a name shorter than 2 or longer than 10
    static constexpr const char* ID_FORBIDDEN = "0004-0006";    // a name with a character it cannot hold
    static constexpr const char* ID_SAVE_FAILED = "0004-0007";  // the name could not be written
};

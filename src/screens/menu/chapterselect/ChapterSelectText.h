// The chapter select screen's interface-text keys.
#pragma once

struct ChapterSelect {
    static constexpr const char* UI = "0018-";
    static constexpr const char* ID_NOWATCH = "0018-0001";        // the story has not reached the chapter
    static constexpr const char* ID_CONDITION_MSG = "0018-0004";  // the intimacy leads elsewhere
    static constexpr const char* ID_SHARE_FAILED = "0018-0005";   // the share dialog could not be opened
};

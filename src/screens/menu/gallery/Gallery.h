// The gallery's interface-text keys.
#pragma once

class Gallery {
  public:
    static constexpr const char* UI = "0013-";
    static constexpr const char* ID_COLLECTION = "0013-0001";  // "Collection"; the layout may show it
};

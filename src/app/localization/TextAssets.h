// Where the table readers get their text: the content archives, or an in-memory source in tests and tools.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Quenbrook::Text {

class TextAssets {
  public:
    // Returns the text of asset `asset` in archive `bundle`, or nothing when the archive does not hold it.
    using Reader =
        std::function<std::optional<std::string>(const std::string& bundle, const std::string& asset)>;

    // The text of the asset, or nothing when the archive does not hold it (a missing archive file fails).
    static std::optional<std::string> Read(const std::string& bundle, const std::string& asset);

    // Replaces the source for every later read (tests, tools); ResetReader goes back to the archives.
    static void SetReader(Reader reader);
    static void ResetReader();
};

}  // namespace Quenbrook::Text

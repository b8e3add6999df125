// The game's extra commands: each entry replaces or adds a keyword of the built-in table.
#pragma once

namespace Quenbrook::NovelEngine {

class CustomCommand {
  public:
    // Unregisters and registers every extra entry (keyword -> class name). The table is empty.
    static void Initialize();
};

}  // namespace Quenbrook::NovelEngine

// Helpers shared by the layer classes.
#pragma once

#include <vector>

namespace Quenbrook::Platform {
class Image;
}

namespace Quenbrook::NovelEngine {

class Utility {
  public:
    // Sets the alpha of every control, keeping its colour.
    static void SetImageAlpha(const std::vector<Platform::Image*>& images, float alpha);
};

}  // namespace Quenbrook::NovelEngine

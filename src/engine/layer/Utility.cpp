// Alpha of a group of image controls.
#include "engine/layer/Utility.h"

#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine {

void Utility::SetImageAlpha(const std::vector<Platform::Image*>& images, float alpha) {
    for (Platform::Image* image : images) {
        Platform::Color colour = image->color;
        colour.a = alpha;
        image->color = colour;
    }
}

}  // namespace Quenbrook::NovelEngine

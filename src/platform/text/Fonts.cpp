// Default font holder.
#include "platform/text/Fonts.h"

#include <cstdlib>

#include "platform/text/TtfFont.h"

namespace Quenbrook::Platform {

namespace {
std::shared_ptr<Font>& Current() {
    // Never freed, so that no font outlives SDL2_ttf's shutdown order at exit.
    static auto* current = new std::shared_ptr<Font>();
    return *current;
}
}  // namespace

std::shared_ptr<Font> Fonts::Default() {
    std::shared_ptr<Font>& current = Current();
    if (!current) {
        const char* path = std::getenv("QB_FONT");
        current = TtfFont::Open(path && *path ? path : TtfFont::DEFAULT_PATH);
    }
    return current;
}

void Fonts::SetDefault(std::shared_ptr<Font> font) {
    Current() = std::move(font);
}

}  // namespace Quenbrook::Platform

// Encodes through the engine's own texture and SDL_image, the way the content's pictures are read back.
#include "support/SolidPng.h"

#include <map>
#include <tuple>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/render/Texture.h"
#include "support/TempDir.h"

namespace Quenbrook::Testing {

std::vector<uint8_t> SolidPng(int width, int height, uint32_t argb) {
    static std::map<std::tuple<int, int, uint32_t>, std::vector<uint8_t>> made;
    // The cache lives as long as the process and has no lock, so calls must come from one thread
    // at a time.
    if (const auto found = made.find({width, height, argb}); found != made.end()) {
        return found->second;
    }
    const auto texture = Platform::Texture::Solid(width, height, argb, "png");
    const TempDir scratch;
    // SDL_image writes to a path here, so the bytes take a detour through a file that goes away
    // with `scratch`.
    const std::filesystem::path file = scratch.Path() / "picture.png";
    if (IMG_SavePNG(texture->Surface(), file.string().c_str()) != 0) {
        ADD_FAILURE() << "cannot write a picture: " << IMG_GetError();
        // Failures are not cached; the same request tries again.
        return {};
    }
    return made[{width, height, argb}] = Platform::ReadAllBytes(file);
}

}  // namespace Quenbrook::Testing

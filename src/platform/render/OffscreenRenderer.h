// Software drawing into an XRGB8888 picture in memory: screenshots and pixel tests, no display needed.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/render/SdlRenderer.h"

struct SDL_Surface;

namespace Quenbrook::Platform {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// Owns the picture; a base listed first, so it is freed after the renderer that draws into it.
struct OffscreenSurface {
    explicit OffscreenSurface(int width, int height);
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;
    SDL_Surface* surface;
};

class OffscreenRenderer final : private OffscreenSurface, public SdlRenderer {
public:
    // Throws std::runtime_error when the picture cannot be created.
    OffscreenRenderer(int width, int height);

    // The pixel at column x, row y counted from the TOP of the picture (as in the PNG).
    Rgb ReadPixel(int x, int y);
    // Writes the last drawn frame as PNG; throws std::runtime_error naming the file on failure.
    void SavePng(const std::filesystem::path& path);
};

}  // namespace Quenbrook::Platform

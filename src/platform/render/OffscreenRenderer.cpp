// Offscreen backend: SDL's software renderer on an XRGB8888 surface (identical output everywhere).
#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace Quenbrook::Platform {

namespace {

SDL_Renderer* CreateRenderer(SDL_Surface* surface) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        throw std::runtime_error(std::string("cannot create offscreen renderer: ") + SDL_GetError());
    }
    return renderer;
}

}  // namespace

OffscreenSurface::OffscreenSurface(int width, int height)
    : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)) {
    if (!surface) {
        throw std::runtime_error(std::string("cannot create offscreen picture: ") + SDL_GetError());
    }
}

OffscreenSurface::~OffscreenSurface() { SDL_FreeSurface(surface); }

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : OffscreenSurface(width, height), SdlRenderer(CreateRenderer(surface), width, height) {}

Rgb OffscreenRenderer::ReadPixel(int x, int y) {
    SDL_RenderFlush(Handle());
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
        return {};
    }
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return {r, g, b};
}

void OffscreenRenderer::SavePng(const std::filesystem::path& path) {
    SDL_RenderFlush(Handle());
    if (IMG_SavePNG(surface, path.string().c_str()) != 0) {
        throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
    }
}

}  // namespace Quenbrook::Platform

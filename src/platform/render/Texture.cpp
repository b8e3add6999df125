// Picture decoding through SDL2_image, and the registry of backend caches.
#include "platform/render/Texture.h"

#include <map>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

namespace Quenbrook::Platform {

namespace {
uint64_t nextTextureId = 0;

bool AllOpaque(const SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            size_t(y) * size_t(surface->pitch));
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                return false;
            }
        }
    }
    return true;
}

std::map<int, TextureCaches::Listener>& Listeners() {
    // Never freed: textures held in statics may be destroyed after every other static.
    static auto* listeners = new std::map<int, TextureCaches::Listener>();
    return *listeners;
}
int lastToken = 0;
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface),
      name_(std::move(name)),
      width_(surface->w),
      height_(surface->h),
      id_(++nextTextureId),
      opaque_(AllOpaque(surface)) {
}

Texture::~Texture() {
    TextureCaches::NotifyReleased(id_);
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromImageBytes(std::span<const uint8_t> bytes, std::string name) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* decoded = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!decoded) {
        throw std::runtime_error(name + ": not a readable picture: " + IMG_GetError());
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!converted) {
        throw std::runtime_error(name + ": cannot convert picture: " + SDL_GetError());
    }
    return std::shared_ptr<Texture>(new Texture(converted, std::move(name)));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, uint32_t argb, std::string name) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        throw std::runtime_error(name + ": cannot create picture: " + SDL_GetError());
    }
    SDL_FillRect(surface, nullptr, argb);
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

int TextureCaches::Add(Listener listener) {
    Listeners()[++lastToken] = std::move(listener);
    return lastToken;
}

void TextureCaches::Remove(int token) {
    Listeners().erase(token);
}

void TextureCaches::NotifyReleased(uint64_t textureId) {
    for (auto& [token, listener] : Listeners()) {
        listener(textureId);
    }
}

}  // namespace Quenbrook::Platform

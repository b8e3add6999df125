// Picture decoding (the content's PNG through our reader, the rest through SDL2_image), and the registry
// of backend caches.
#include "platform/render/Texture.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/PngReader.h"

namespace Quenbrook::Platform {

namespace {
// Turns encoded bytes, a single colour or a larger picture into a 32-bit ARGB surface and wraps it
// in a Texture, which owns the surface and frees it at the end. Each texture takes the next number
// of a shared counter as its id. Backends put a listener into a shared table, and a dying texture
// reports its id to each listener before its pixels go. The counters and the table are plain
// statics without a lock, so textures and listeners must not be created or destroyed on two
// threads at once.
uint64_t nextTextureId = 0;

// Expects 32-bit pixels with alpha in the top byte. Rows are found through the pitch because SDL
// may pad them beyond the width. The scan stops at the first pixel that is not fully opaque.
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

// Built on the first call, so statics of other files can add listeners whatever the order of
// initialisation.
std::map<int, TextureCaches::Listener>& Listeners() {
    // Never freed: textures held in statics may be destroyed after every other static.
    static auto* listeners = new std::map<int, TextureCaches::Listener>();
    return *listeners;
}
// The first token handed out is 1, and a removed token is not given out again.
int lastToken = 0;
}  // namespace

// For surfaces whose opacity is not known yet: scans the pixels once so that drawing need not.
Texture::Texture(SDL_Surface* surface, std::string name)
    : Texture(surface, std::move(name), AllOpaque(surface)) {
}

// Takes over `surface`, which must not be null because its size is read here. Ids start at 1.
Texture::Texture(SDL_Surface* surface, std::string name, bool opaque)
    : surface_(surface),
      name_(std::move(name)),
      width_(surface->w),
      height_(surface->h),
      id_(++nextTextureId),
      opaque_(opaque) {
}

// Listeners run first, while the surface still exists.
Texture::~Texture() {
    TextureCaches::NotifyReleased(id_);
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromImageBytes(std::span<const uint8_t> bytes, std::string name) {
    // The reader already knows whether its picture is opaque, which saves the scan. Without a
    // result from it, SDL2_image tries the same bytes.
    if (const std::optional<PngPicture> png = ReadPng(bytes, name)) {
        return std::shared_ptr<Texture>(new Texture(png->surface, std::move(name), png->opaque));
    }
    // SDL reads straight from the caller's memory, which has to stay valid only until decoding is
    // done.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL2_image close the source itself, also when decoding fails.
    SDL_Surface* decoded = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!decoded) {
        throw std::runtime_error(name + ": not a readable picture: " + IMG_GetError());
    }
    // Pixel code here reads whole 32-bit ARGB words, so other layouts are converted. The decoded
    // surface is freed before the check, so a failed conversion does not leak it.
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
    // SDL_FillRect stores the value as it is, alpha included, which fits because the surface has
    // the same ARGB layout.
    SDL_FillRect(surface, nullptr, argb);
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

namespace {

// The source pixels [first, last) that one pixel of a reduced row or column covers.
struct Span {
    int first;
    int last;
};

// Neighbouring spans meet without gap or overlap: 10 pixels reduced to 4 give [0, 2), [2, 5), [5,
// 7) and [7, 10).
std::vector<Span> Spans(int sourceSize, int size) {
    std::vector<Span> spans(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        const int first = int(int64_t(i) * sourceSize / size);
        const int last = int(int64_t(i + 1) * sourceSize / size);
        // Keeps a span from being empty, which would leave AverageBlock without pixels to divide
        // by.
        spans[size_t(i)] = {first, last > first ? last : first + 1};
    }
    return spans;
}

// The average of a block of ARGB pixels; colours are weighted by their alpha so that transparent pixels
// do not darken the edges they border.
uint32_t AverageBlock(const SDL_Surface& surface, Span columns, Span rows) {
    // A weighted channel adds up to 65025 per pixel, so 32-bit sums would overflow after about
    // 66000 pixels.
    uint64_t alpha = 0, red = 0, green = 0, blue = 0, count = 0;
    for (int y = rows.first; y < rows.last; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                                            size_t(y) * size_t(surface.pitch));
        for (int x = columns.first; x < columns.last; ++x) {
            const uint32_t pixel = row[x];
            const uint32_t a = pixel >> 24;
            alpha += a;
            red += ((pixel >> 16) & 0xFF) * a;
            green += ((pixel >> 8) & 0xFF) * a;
            blue += (pixel & 0xFF) * a;
            ++count;
        }
    }
    // A fully transparent block has no weights to divide by.
    if (alpha == 0) {
        return 0;
    }
    // Opaque red beside a transparent pixel averages to red 255 with alpha 128: half covered, but
    // not darker.
    const auto channel = [alpha](uint64_t sum) { return uint32_t((sum + alpha / 2) / alpha); };
    return uint32_t((alpha + count / 2) / count) << 24 | channel(red) << 16 | channel(green) << 8 |
           channel(blue);
}

}  // namespace

std::shared_ptr<Texture> Texture::Downscaled(const Texture& source, int width, int height, std::string name) {
    if (width < 1 || height < 1 || width > source.Width() || height > source.Height()) {
        throw std::invalid_argument(name + ": cannot reduce " + std::to_string(source.Width()) + " x " +
                                    std::to_string(source.Height()) + " to " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        throw std::runtime_error(name + ": cannot create picture: " + SDL_GetError());
    }
    // The spans depend on one axis only, so they are computed once and shared by all rows and
    // columns.
    const std::vector<Span> columns = Spans(source.Width(), width);
    const std::vector<Span> rows = Spans(source.Height(), height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                size_t(y) * size_t(surface->pitch));
        for (int x = 0; x < width; ++x) {
            row[x] = AverageBlock(*source.Surface(), columns[size_t(x)], rows[size_t(y)]);
        }
    }
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

// Keep the token: the listener has to be removed before anything it refers to is destroyed.
int TextureCaches::Add(Listener listener) {
    Listeners()[++lastToken] = std::move(listener);
    return lastToken;
}

// An unknown token is ignored.
void TextureCaches::Remove(int token) {
    Listeners().erase(token);
}

// Runs inside a destructor, so a listener that throws ends the program. A listener must not remove
// itself, as the loop still stands on its entry.
void TextureCaches::NotifyReleased(uint64_t textureId) {
    for (auto& [token, listener] : Listeners()) {
        listener(textureId);
    }
}

}  // namespace Quenbrook::Platform

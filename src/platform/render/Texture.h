// A decoded picture in memory (ARGB8888, top row first); drawing backends upload it on first use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

struct SDL_Surface;

namespace Quenbrook::Platform {

class Texture {
  public:
    // Decodes PNG (or any format SDL2_image reads) from bytes, e.g. a sprite read from an archive; the
    // content build's own kind of PNG through the fast reader (PngReader.h).
    // Throws std::runtime_error naming `name` when the bytes are not a picture.
    static std::shared_ptr<Texture> FromImageBytes(std::span<const uint8_t> bytes, std::string name);
    // A picture of one colour, e.g. the 1 x 1 white picture that solid images draw with.
    static std::shared_ptr<Texture> Solid(int width, int height, uint32_t argb, std::string name);
    // `source` reduced to `width` x `height` (each at least 1 and at most the source's), every pixel the
    // average of the source pixels it covers, so a small copy of a large picture stays smooth.
    // Throws std::invalid_argument for a size outside that range.
    static std::shared_ptr<Texture> Downscaled(const Texture& source, int width, int height,
                                               std::string name);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    // Unique for the process; backends key their uploaded copies by it.
    uint64_t Id() const { return id_; }
    // The decoded pixels (ARGB8888); owned by the texture.
    SDL_Surface* Surface() const { return surface_; }
    // True when every pixel has full alpha: backends may then copy instead of blending.
    bool IsOpaque() const { return opaque_; }

  private:
    Texture(SDL_Surface* surface, std::string name);
    Texture(SDL_Surface* surface, std::string name, bool opaque);

    SDL_Surface* surface_;
    std::string name_;
    int width_;
    int height_;
    uint64_t id_;
    bool opaque_;
};

// Lets drawing backends drop their uploaded copy of a texture that is destroyed.
class TextureCaches {
  public:
    using Listener = std::function<void(uint64_t textureId)>;
    static int Add(Listener listener);
    static void Remove(int token);
    static void NotifyReleased(uint64_t textureId);
};

}  // namespace Quenbrook::Platform

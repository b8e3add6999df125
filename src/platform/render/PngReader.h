// Reads the PNG pictures the content build writes (8-bit RGB or RGBA, not interlaced) straight into
// ARGB8888 rows, inflating with libdeflate.
//
// Why libdeflate: the art is large flat areas and gradients, which compress to a few kilobytes per
// 960 x 540 picture; zlib's streaming inflate copies those long repeats byte by byte and took 5.2 ms
// of the 6.6 ms a background cost through SDL2_image, libdeflate's whole-buffer inflate 0.18 ms.
// Every other kind of PNG (palette, grey, 16-bit, interlaced, a transparent colour) is left to
// SDL2_image.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct SDL_Surface;

namespace Quenbrook::Platform {

struct PngPicture {
    SDL_Surface* surface = nullptr;  // ARGB8888, owned by the caller
    bool opaque = false;             // every pixel has full alpha
};

// The picture, or nullopt when the bytes are no PNG of the kinds above (the caller then tries a general
// reader). Throws std::runtime_error naming `name` when they are such a PNG but broken: a chunk cut short
// or failing its checksum, a size beyond 16384 pixels a side, pixel data that does not inflate to
// exactly the picture, an unknown row filter.
std::optional<PngPicture> ReadPng(std::span<const uint8_t> bytes, const std::string& name);

}  // namespace Quenbrook::Platform

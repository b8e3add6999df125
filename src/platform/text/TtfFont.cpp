// SDL2_ttf font: one TTF_Font per pixel size, opened on first use; advances cached per size.
#include "platform/text/TtfFont.h"

#include <stdexcept>

#include <SDL.h>
#include <SDL_ttf.h>

namespace Quenbrook::Platform {

namespace {

// Wraps SDL2_ttf fonts for measuring and drawing single characters. Open and FromBytes start the
// library, build the object and open one size at once, so a bad font fails there. Measuring and
// rendering then go through AtSize, which opens a handle per pixel size on demand and keeps it
// until the destructor. Advances and line heights are cached on top, so repeated layout seldom
// reaches the library.
void EnsureTtf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    }
}

// Sizes below 1 make SDL2_ttf fail; the layout treats them as 1.
int ClampSize(int size) {
    return size < 1 ? 1 : size;
}

}  // namespace

TtfFont::TtfFont(std::string name, std::filesystem::path path, std::vector<uint8_t> bytes, int face)
    : name_(std::move(name)), path_(std::move(path)), bytes_(std::move(bytes)), face_(face) {
}

std::unique_ptr<TtfFont> TtfFont::Open(const std::filesystem::path& path, int face) {
    EnsureTtf();
    // With the error code overload a failed file check does not throw by itself; it ends in the
    // same "not found" error as a missing file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw std::runtime_error("font file not found: " + path.string());
    }
    std::unique_ptr<TtfFont> font(new TtfFont(path.string(), path, {}, face));
    font->AtSize(16);  // fails now, naming the file, rather than at the first draw
    return font;
}

std::unique_ptr<TtfFont> TtfFont::FromBytes(std::vector<uint8_t> bytes, std::string name, int face) {
    EnsureTtf();
    std::unique_ptr<TtfFont> font(new TtfFont(std::move(name), {}, std::move(bytes), face));
    font->AtSize(16);
    return font;
}

TtfFont::~TtfFont() {
    // Runs before the members are destroyed, so the handles close while bytes_, which they may
    // still read from, is alive.
    for (auto& [size, handle] : sizes_) {
        TTF_CloseFont(handle);
    }
}

TTF_Font* TtfFont::OpenAtSize(int size) {
    // Empty bytes_ marks a font that is read from its path.
    if (bytes_.empty()) {
        return TTF_OpenFontIndex(path_.string().c_str(), size, face_);
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), int(bytes_.size()));
    // The 1 hands the stream to SDL2_ttf, which closes it with the font and also when opening
    // fails.
    return TTF_OpenFontIndexRW(source, 1, size, face_);
}

TTF_Font* TtfFont::AtSize(int size) {
    size = ClampSize(size);
    auto found = sizes_.find(size);
    if (found != sizes_.end()) {
        return found->second;
    }
    TTF_Font* handle = OpenAtSize(size);
    if (!handle) {
        throw std::runtime_error("cannot open font " + name_ + ": " + TTF_GetError());
    }
    // Stored only after a successful open, so sizes_ holds no null handle and a failed size is
    // tried again on the next call.
    sizes_[size] = handle;
    return handle;
}

float TtfFont::Advance(char32_t ch, int size) {
    if (ch == U'\n') {
        return 0;
    }
    // Size 16 and 'A' (0x41) give 0x1000000041. The size is clamped first, so sizes 0 and 1 share
    // their entries.
    const uint64_t key = (uint64_t(ClampSize(size)) << 32) | ch;
    auto found = advances_.find(key);
    if (found != advances_.end()) {
        return found->second;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(AtSize(size), ch, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        // A character that cannot be measured takes no room, and that 0 is cached too.
        advance = 0;
    }
    advances_[key] = float(advance);
    return float(advance);
}

float TtfFont::LineHeight(int size) {
    size = ClampSize(size);
    auto found = lineHeights_.find(size);
    if (found != lineHeights_.end()) {
        return found->second;
    }
    const float height = float(TTF_FontHeight(AtSize(size)));
    lineHeights_[size] = height;
    return height;
}

float TtfFont::Ascent(int size) {
    return float(TTF_FontAscent(AtSize(size)));
}

SDL_Surface* TtfFont::RenderGlyph(char32_t ch, int size) {
    if (ch == U'\n' || ch == U' ' || !Provides(ch)) {
        return nullptr;
    }
    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(AtSize(size), ch, SDL_Color{255, 255, 255, 255});
    if (!glyph) {
        return nullptr;
    }
    // Yields 32-bit ARGB pixels. The font keeps no pointer to the result, so the caller has to
    // free it; null means nothing to draw or a failure.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyph);
    return converted;
}

bool TtfFont::Provides(char32_t ch) {
    // Glyph coverage does not depend on the size, so this reuses the handle that Open and
    // FromBytes have already made.
    return TTF_GlyphIsProvided32(AtSize(16), ch) != 0;
}

}  // namespace Quenbrook::Platform

// The font contract used by text layout and drawing: advances, line height and glyph images per size.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Surface;

namespace Quenbrook::Platform {

class Font {
  public:
    Font();
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A name for logs and error messages (the file name for fonts read from disk).
    virtual const std::string& Name() const = 0;
    // Horizontal pen advance of one character in pixels at `size` (font size in pixels, e.g. 24).
    virtual float Advance(char32_t ch, int size) = 0;
    // Distance between the tops of two lines at line spacing 1, in pixels.
    virtual float LineHeight(int size) = 0;
    // From the top of a line (and of a glyph image) down to the baseline, in pixels; text of several sizes
    // on one line shares the baseline. Default: the whole line height (glyphs stand on the line's bottom).
    virtual float Ascent(int size) { return LineHeight(size); }
    // True: Latin words wrap at spaces; false: a line may break between any two UTF-16 units.
    virtual bool KeepsWordsTogether() const = 0;
    // A new white-on-transparent ARGB8888 image of one glyph, LineHeight(size) tall, drawn with its
    // left edge at the pen position; null for a glyph that draws nothing. The caller frees it.
    virtual SDL_Surface* RenderGlyph(char32_t ch, int size) = 0;

    // Unique for the process; drawing caches key glyph images by it.
    uint64_t Id() const { return id_; }

  private:
    uint64_t id_;
};

}  // namespace Quenbrook::Platform

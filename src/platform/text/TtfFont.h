// A TrueType/OpenType font through SDL2_ttf, with cached advances; CJK-capable with the default face.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/Font.h"

typedef struct _TTF_Font TTF_Font;

namespace Quenbrook::Platform {

class TtfFont final : public Font {
  public:
    // Noto Sans CJK JP (face 0 of the collection); covers Japanese, English and Spanish.
    static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

    // Opens face `face` of a font file. Throws std::runtime_error naming the file when it is
    // missing or not a font.
    static std::unique_ptr<TtfFont> Open(const std::filesystem::path& path, int face = 0);
    // Opens a font held in memory (fonts read from archives); the font keeps the bytes.
    // Throws std::runtime_error naming `name` when the bytes are not a font.
    static std::unique_ptr<TtfFont> FromBytes(std::vector<uint8_t> bytes, std::string name, int face = 0);

    ~TtfFont() override;

    const std::string& Name() const override { return name_; }
    float Advance(char32_t ch, int size) override;
    float LineHeight(int size) override;
    float Ascent(int size) override;
    bool KeepsWordsTogether() const override { return true; }
    SDL_Surface* RenderGlyph(char32_t ch, int size) override;

    // True when the font has a glyph for `ch` (a missing glyph draws blank).
    bool Provides(char32_t ch);

  private:
    TtfFont(std::string name, std::filesystem::path path, std::vector<uint8_t> bytes, int face);
    TTF_Font* AtSize(int size);
    TTF_Font* OpenAtSize(int size);

    std::string name_;
    std::filesystem::path path_;
    std::vector<uint8_t> bytes_;  // SDL2_ttf keeps reading from these while the font is open
    int face_;
    std::unordered_map<int, TTF_Font*> sizes_;
    std::unordered_map<uint64_t, float> advances_;  // key: size << 32 | character
    std::unordered_map<int, float> lineHeights_;
};

}  // namespace Quenbrook::Platform

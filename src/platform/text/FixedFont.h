// A font with exact metrics for tests: every UTF-16 unit is one font size wide, so line breaks are exact.
#pragma once

#include "platform/text/Font.h"

namespace Quenbrook::Platform {

// Every UTF-16 unit except a line feed is `size` pixels wide (a surrogate pair is two units wide),
// lines are `size` pixels tall, and a line may break between any two characters. Glyphs draw as
// filled squares, spaces as nothing.
class FixedFont final : public Font {
  public:
    explicit FixedFont(std::string name = "FixedFont") : name_(std::move(name)) {}

    const std::string& Name() const override { return name_; }
    float Advance(char32_t ch, int size) override;
    float LineHeight(int size) override { return float(size); }
    bool KeepsWordsTogether() const override { return false; }
    SDL_Surface* RenderGlyph(char32_t ch, int size) override;

  private:
    std::string name_;
};

}  // namespace Quenbrook::Platform

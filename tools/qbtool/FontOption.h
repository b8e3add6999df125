// The "--font fixed:SIZE | FONTFILE:SIZE" option of the text tools, and opening the font it names.
#pragma once

#include <memory>
#include <string>

namespace Quenbrook::Platform {
class Font;
}

namespace QbTool {

struct FontChoice {
    std::string name;  // "fixed", a font file, or empty for the game's default font
    int size = 24;
};

// Parses "fixed:SIZE" or "FONTFILE:SIZE"; throws std::invalid_argument naming the option otherwise.
FontChoice ParseFontOption(const std::string& value);
// The fixed-metrics font, the file's font (std::runtime_error naming a bad file) or the default font.
std::shared_ptr<Quenbrook::Platform::Font> OpenFont(const FontChoice& choice);
// A positive number, or std::invalid_argument naming `what`.
double ParsePositive(const std::string& text, const std::string& what);

}  // namespace QbTool

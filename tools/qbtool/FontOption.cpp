// Font options of the text tools.
#include "FontOption.h"

#include <stdexcept>

#include "platform/text/FixedFont.h"
#include "platform/text/Fonts.h"
#include "platform/text/TtfFont.h"

namespace QbTool {

double ParsePositive(const std::string& text, const std::string& what) {
    size_t used = 0;
    double value = 0;
    try {
        // stod stops at the first character that does not fit and reports how many it used: "12px"
        // uses 2 of 4 and is refused below.
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Written as !(value > 0) so that NaN is refused too; value <= 0 would let it through.
    if (text.empty() || used != text.size() || !(value > 0)) {
        throw std::invalid_argument(what + ": expected a positive number, got '" + text + "'");
    }
    return value;
}

FontChoice ParseFontOption(const std::string& value) {
    // The last colon splits the value, so a path may contain colons: "a:b.ttf:20" gives "a:b.ttf"
    // and 20. A leading colon is refused because OpenFont reads an empty name as the default font.
    const size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        throw std::invalid_argument("--font: expected fixed:SIZE or FONTFILE:SIZE, got '" + value + "'");
    }
    FontChoice choice;
    choice.name = value.substr(0, colon);
    choice.size = static_cast<int>(ParsePositive(value.substr(colon + 1), "--font size"));
    return choice;
}

std::shared_ptr<Quenbrook::Platform::Font> OpenFont(const FontChoice& choice) {
    namespace Platform = Quenbrook::Platform;
    if (choice.name == "fixed") {
        return std::make_shared<Platform::FixedFont>();
    }
    if (choice.name.empty()) {
        return Platform::Fonts::Default();
    }
    return Platform::TtfFont::Open(choice.name);
}

}  // namespace QbTool

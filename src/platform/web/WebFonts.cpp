// Bold faces found by file name beside the regular face, kept for the process like the default font.
#include "platform/web/WebFonts.h"

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/text/Fonts.h"
#include "platform/text/TtfFont.h"

namespace Quenbrook::Platform {

namespace {

std::shared_ptr<Font> OpenBoldBeside(const std::string& regularPath) {
    // Never freed, so that no font outlives SDL2_ttf's shutdown order at exit.
    static auto* opened = new std::map<std::string, std::shared_ptr<Font>>();
    auto found = opened->find(regularPath);
    if (found != opened->end()) {
        return found->second;
    }
    std::shared_ptr<Font> bold;
    const size_t at = regularPath.rfind("Regular");
    if (at != std::string::npos) {
        std::string boldPath = regularPath;
        boldPath.replace(at, 7, "Bold");
        std::error_code error;
        if (std::filesystem::is_regular_file(boldPath, error)) {
            try {
                bold = TtfFont::Open(boldPath);
            } catch (const std::exception& failure) {
                Log::Warning(std::string("web view: no bold face: ") + failure.what());
            }
        }
    }
    (*opened)[regularPath] = bold;
    return bold;
}

}  // namespace

WebFonts WebFonts::For(std::shared_ptr<Font> regular) {
    WebFonts fonts;
    fonts.regular = regular ? std::move(regular) : Fonts::Default();
    if (dynamic_cast<TtfFont*>(fonts.regular.get())) {
        fonts.bold = OpenBoldBeside(fonts.regular->Name());
    }
    return fonts;
}

}  // namespace Quenbrook::Platform

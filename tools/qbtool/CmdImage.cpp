// qbtool image RECIPE OUT.png: draws a placeholder picture from its JSON recipe.
#include <filesystem>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

#include "Commands.h"
#include "ImageRecipe.h"

int RunImage(const CommandArgs& args) {
    if (args.size() != 2) {
        throw std::invalid_argument("usage: qbtool image RECIPE.json OUT.png");
    }
    const std::filesystem::path out = args[1];
    SDL_Surface* surface = QbTool::DrawImageRecipe(args[0]);
    if (out.has_parent_path()) {
        std::filesystem::create_directories(out.parent_path());
    }
    // Written beside the target and renamed, so a failed run never leaves a partial picture.
    const std::filesystem::path temporary = out.string() + ".part";
    const int saved = IMG_SavePNG(surface, temporary.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) {
        std::filesystem::remove(temporary);
        throw std::runtime_error(out.string() + ": cannot write: " + IMG_GetError());
    }
    std::filesystem::rename(temporary, out);
    return 0;
}

// Placeholder pictures drawn from small JSON recipes: fills, gradients, rectangles, ellipses, frames and
// text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace QbTool {

// A recipe: {"width": 960, "height": 540, "fill": "#203040", "shapes": [...]}; each shape has a "type":
//   "rect"     {"rect": [x, y, w, h], "color": "#rrggbb[aa]", "radius": 0}   (rect defaults to the whole
//   picture) "gradient" {"rect", "from": colour, "to": colour, "direction": "vertical" | "horizontal"}
//   "ellipse"  {"rect", "color"}
//   "frame"    {"rect", "color", "width": 4}
//   "text"     {"rect", "color", "text": "はい", "size": 32, "font": path (default: the CJK system font)}
// Coordinates are pixels from the top-left corner. Throws std::runtime_error naming the file and the field.
SDL_Surface* DrawImageRecipe(const std::filesystem::path& recipe);
// The same from the recipe's text; `name` stands for the file in messages.
SDL_Surface* DrawImageRecipeText(std::string_view text, const std::string& name);

}  // namespace QbTool

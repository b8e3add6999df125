// Drawing image recipes onto SDL surfaces.
#include "ImageRecipe.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include <SDL.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/Hex.h"

namespace QbTool {
namespace {

using Json = nlohmann::json;

// Used by a "text" shape without a "font"; such a shape fails if this file cannot be opened.
constexpr const char* DEFAULT_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Channels run from 0 to 1, and the colour is not multiplied by its alpha.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Whole pixels. A box may reach past the picture, since Blend drops what lies outside.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// Errors carry the recipe's file name and the path of the field inside it.
struct Context {
    std::string file;
    // Never returns, so callers go on after it as if the checked condition holds. A message reads
    // like "a.json: shapes[2].rect: expected [x, y, width, height]".
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw std::runtime_error(file + ": " + field + ": " + problem);
    }
};

Rgba ParseColor(const Json& value, const Context& context, const std::string& field) {
    // A value that is not a string becomes empty text and fails the length test, which also runs
    // before text[0] is read.
    const std::string text = value.is_string() ? value.get<std::string>() : "";
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        context.Fail(field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }
    // Alpha starts at 1, so "#rrggbb" is opaque: its 7 characters give (7 - 1) / 2 = 3 passes, and
    // the fourth channel is set only by the 9-character form.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        const int high = Quenbrook::Platform::HexDigitValue(text[1 + 2 * i]);
        const int low = Quenbrook::Platform::HexDigitValue(text[2 + 2 * i]);
        if (high < 0 || low < 0) {
            context.Fail(field, "bad hexadecimal digit in " + text);
        }
        // For example "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Only an absent key gives the fallback; a key with a value of another type is an error, so a
// mistyped recipe does not quietly draw with defaults.
double Number(const Json& shape, const char* key, double fallback, const Context& context,
              const std::string& field) {
    auto found = shape.find(key);
    if (found == shape.end()) {
        return fallback;
    }
    if (!found->is_number()) {
        context.Fail(field + "." + key, "expected a number");
    }
    return found->get<double>();
}

Box ParseBox(const Json& shape, SDL_Surface* surface, const Context& context, const std::string& field) {
    auto found = shape.find("rect");
    if (found == shape.end()) {
        return {0, 0, surface->w, surface->h};
    }
    if (!found->is_array() || found->size() != 4 ||
        !std::all_of(found->begin(), found->end(), [](const Json& v) { return v.is_number(); })) {
        context.Fail(field + ".rect", "expected [x, y, width, height]");
    }
    // Fractions are accepted and cut off here: 10.7 becomes 10.
    return {(*found)[0].get<int>(), (*found)[1].get<int>(), (*found)[2].get<int>(), (*found)[3].get<int>()};
}

// Straight-alpha "source over" of `color` with `coverage` onto one pixel.
void Blend(SDL_Surface* surface, int x, int y, Rgba color, float coverage) {
    // This is the only clipping, so the drawing functions may pass any coordinates. Zero coverage
    // leaves the pixel untouched.
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h || coverage <= 0) {
        return;
    }
    // Rows are pitch bytes apart, which may be more than 4 * w.
    auto* pixel = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;  // RGBA32 byte order
    const float sa = color.a * std::min(coverage, 1.0f);
    const float da = pixel[3] / 255.0f;
    // Half-opaque white over opaque black: sa = 0.5, da = 1, outA = 1, and each colour channel
    // becomes 0.5, stored as 128. Over a fully transparent pixel outA = 0.5 and the division by it
    // brings the colour back to 1, so white stays white with alpha 128.
    const float outA = sa + da * (1 - sa);
    const float src[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float dst = pixel[c] / 255.0f;
        // With outA at 0 there is no colour to recover, and the test avoids dividing by zero.
        const float out = outA > 0 ? (src[c] * sa + dst * da * (1 - sa)) / outA : 0;
        pixel[c] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
    }
    pixel[3] = static_cast<uint8_t>(std::lround(outA * 255));
}

// Fraction of pixel (x, y) inside the shape, from 4 x 4 samples.
template <class Inside>
float Coverage(int x, int y, Inside inside) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875 in each
            // direction. A pixel with 8 of them inside gets 0.5, which smooths the edge.
            hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
        }
    }
    return static_cast<float>(hits) / 16.0f;
}

void DrawRect(SDL_Surface* surface, Box box, Rgba color, double radius) {
    auto inside = [&](double px, double py) {
        // The point is moved to the nearest place in the box shrunk by the radius, and is inside
        // if that is at most a radius away. In a 20 x 20 box at 0, 0 with radius 5, (1, 10) moves
        // to (5, 10), 16 <= 25, inside; (1, 1) moves to (5, 5), 32 > 25, cut off by the round
        // corner.
        const double cx = std::clamp(px, box.x + radius, box.x + box.w - radius);
        const double cy = std::clamp(py, box.y + radius, box.y + box.h - radius);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
    };
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            // Square corners follow pixel borders, so full coverage is right without sampling.
            Blend(surface, x, y, color, radius > 0 ? Coverage(x, y, inside) : 1.0f);
        }
    }
}

void DrawGradient(SDL_Surface* surface, Box box, Rgba from, Rgba to, bool vertical) {
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            // One less than the length, so the last row or column gets exactly the `to` colour: 5
            // rows give t = 0, 0.25, 0.5, 0.75, 1. The minimum of 1 keeps a box one pixel long
            // from dividing by zero.
            const int span = std::max(1, (vertical ? box.h : box.w) - 1);
            const float t = static_cast<float>(vertical ? y - box.y : x - box.x) / static_cast<float>(span);
            const Rgba c{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                         from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
            Blend(surface, x, y, c, 1.0f);
        }
    }
}

void DrawEllipse(SDL_Surface* surface, Box box, Rgba color) {
    const double rx = box.w / 2.0, ry = box.h / 2.0, cx = box.x + rx, cy = box.y + ry;
    auto inside = [&](double px, double py) {
        // An empty box would make rx or ry zero, but then the loops below have no pixels to test.
        const double dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            Blend(surface, x, y, color, Coverage(x, y, inside));
        }
    }
}

void DrawFrame(SDL_Surface* surface, Box box, Rgba color, int width) {
    DrawRect(surface, {box.x, box.y, box.w, width}, color, 0);
    DrawRect(surface, {box.x, box.y + box.h - width, box.w, width}, color, 0);
    // The sides leave out the rows of the top and bottom bars. Drawn over them, a half-transparent
    // colour would blend twice in the corners and show darker or denser squares there.
    DrawRect(surface, {box.x, box.y + width, width, box.h - 2 * width}, color, 0);
    DrawRect(surface, {box.x + box.w - width, box.y + width, width, box.h - 2 * width}, color, 0);
}

void DrawText(SDL_Surface* surface, Box box, Rgba color, const Json& shape, const Context& context,
              const std::string& field) {
    auto text = shape.find("text");
    if (text == shape.end() || !text->is_string()) {
        context.Fail(field + ".text", "expected a string");
    }
    const std::string font = shape.value("font", std::string(DEFAULT_FONT));
    const int size = static_cast<int>(Number(shape, "size", 32, context, field));
    // The first text shape starts the library; later ones find it running.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        context.Fail(field, std::string("cannot start the font library: ") + TTF_GetError());
    }
    // The deleters close the font and free the surfaces on every way out, including the exceptions
    // thrown by Fail.
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> face(TTF_OpenFont(font.c_str(), size), TTF_CloseFont);
    if (!face) {
        context.Fail(field + ".font", "cannot open " + font + ": " + TTF_GetError());
    }
    // Only the alpha of the rendered glyphs is used, so this colour does not show; the recipe's
    // colour is applied in Blend.
    const SDL_Color white{255, 255, 255, 255};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> glyphs(
        TTF_RenderUTF8_Blended(face.get(), text->get<std::string>().c_str(), white), SDL_FreeSurface);
    if (!glyphs) {
        context.Fail(field + ".text", std::string("cannot draw: ") + TTF_GetError());
    }
    // Converted so that alpha is byte 3 of each pixel, where the loop below reads it.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    // Centres the text: a 120-pixel line in a box at x = 100, 200 wide, starts at 140. Text larger
    // than the box spills over evenly and is cut only at the picture's edge.
    const int left = box.x + (box.w - rgba->w) / 2, top = box.y + (box.h - rgba->h) / 2;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t alpha = static_cast<uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
            Blend(surface, left + x, top + y, color, alpha / 255.0f);
        }
    }
}

void DrawShape(SDL_Surface* surface, const Json& shape, const Context& context, const std::string& field) {
    if (!shape.is_object() || !shape.contains("type") || !shape["type"].is_string()) {
        context.Fail(field + ".type", "expected a shape type");
    }
    const std::string type = shape["type"].get<std::string>();
    const Box box = ParseBox(shape, surface, context, field);
    // Read on demand, so a shape needs only the colours its type uses. The presence check must
    // come first, since [] on a const object requires an existing key.
    auto color = [&](const char* key) {
        if (!shape.contains(key)) {
            context.Fail(field + "." + key, "missing");
        }
        return ParseColor(shape[key], context, field + "." + key);
    };
    if (type == "rect") {
        DrawRect(surface, box, color("color"), Number(shape, "radius", 0, context, field));
    } else if (type == "gradient") {
        // Any direction string other than "vertical" draws from left to right.
        DrawGradient(surface, box, color("from"), color("to"),
                     shape.value("direction", "vertical") == "vertical");
    } else if (type == "ellipse") {
        DrawEllipse(surface, box, color("color"));
    } else if (type == "frame") {
        DrawFrame(surface, box, color("color"), static_cast<int>(Number(shape, "width", 4, context, field)));
    } else if (type == "text") {
        DrawText(surface, box, color("color"), shape, context, field);
    } else {
        context.Fail(field + ".type", "unknown shape type \"" + type + "\"");
    }
}

}  // namespace

SDL_Surface* DrawImageRecipe(const std::filesystem::path& recipe) {
    return DrawImageRecipeText(Quenbrook::Platform::ReadAllText(recipe), recipe.string());
}

// The caller owns the returned surface and must release it with SDL_FreeSurface.
SDL_Surface* DrawImageRecipeText(std::string_view text, const std::string& name) {
    const Context context{name};
    // With exceptions turned off, bad JSON gives a discarded value, so it is reported through Fail
    // with the file's name like other errors.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        context.Fail("(document)", "not a JSON object");
    }
    // A missing size falls back to 0 and is caught by the range check.
    const int width = static_cast<int>(Number(document, "width", 0, context, "(document)"));
    const int height = static_cast<int>(Number(document, "height", 0, context, "(document)"));
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        context.Fail("width/height", "expected sizes from 1 to 8192");
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        context.Fail("(document)", std::string("cannot create a surface: ") + SDL_GetError());
    }
    try {
        // Zero is transparent black, so whatever nothing draws on stays transparent.
        SDL_FillRect(surface, nullptr, 0);
        if (document.contains("fill")) {
            DrawRect(surface, {0, 0, width, height}, ParseColor(document["fill"], context, "fill"), 0);
        }
        const Json shapes = document.value("shapes", Json::array());
        if (!shapes.is_array()) {
            context.Fail("shapes", "expected an array");
        }
        // Shapes are drawn in array order, later ones over earlier ones.
        for (size_t i = 0; i < shapes.size(); ++i) {
            DrawShape(surface, shapes[i], context, "shapes[" + std::to_string(i) + "]");
        }
    } catch (...) {
        // Parsing and drawing errors are thrown with the surface still held by a plain pointer, so
        // it is freed here before the error goes on.
        SDL_FreeSurface(surface);
        throw;
    }
    return surface;
}

}  // namespace QbTool

// Window backend: follows the window's drawable size at the start of every frame.
#include "platform/render/SdlWindowRenderer.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <SDL.h>
#include <SDL_image.h>

namespace Quenbrook::Platform {

namespace {

bool UseAcceleratedRenderer() {
    const char* choice = std::getenv("QB_RENDERER");
    return choice != nullptr && std::string_view(choice) == "accelerated";
}

SDL_Window* OpenWindow(const std::string& title, int width, int height) {
    // SDL's software renderer on the window's own surface: no GL driver to load and set up, which takes
    // most of the time to the first frame and most of the memory of a window, for a 2D stage it draws as
    // fast. QB_RENDERER=accelerated asks for the GPU renderer instead.
    if (!UseAcceleratedRenderer()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // A letterboxed stage is scaled smoothly rather than in blocks.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open window: " + error);
    }
    return window;
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        UseAcceleratedRenderer()
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        throw std::runtime_error(std::string("cannot create window renderer: ") + SDL_GetError());
    }
    return renderer;
}

}  // namespace

SdlWindowHolder::SdlWindowHolder(const std::string& title, int width, int height)
    : window(OpenWindow(title, width, height)) {
}

SdlWindowHolder::~SdlWindowHolder() {
    SDL_DestroyWindow(window);
}

SdlWindowRenderer::SdlWindowRenderer(const std::string& title, int width, int height)
    : SdlWindowHolder(title, width, height), SdlRenderer(CreateRenderer(window), width, height) {
}

bool SdlWindowRenderer::SetIcon(const std::filesystem::path& png) {
    SDL_Surface* icon = IMG_Load(png.string().c_str());
    if (icon == nullptr) {
        return false;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void SdlWindowRenderer::Letterbox(int width, int height) {
    stageWidth_ = width;
    stageHeight_ = height;
    SDL_RenderSetLogicalSize(Handle(), width, height);
}

void SdlWindowRenderer::BeginFrame(Color clear) {
    int width = stageWidth_;
    int height = stageHeight_;
    if (width == 0 || height == 0) {
        SDL_GetRendererOutputSize(Handle(), &width, &height);
    }
    SetOutputSize(width, height);
    SdlRenderer::BeginFrame(clear);
}

}  // namespace Quenbrook::Platform

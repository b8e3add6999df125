// Window backend: follows the window's drawable size at the start of every frame.
#include "platform/render/SdlWindowRenderer.h"

#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

namespace Quenbrook::Platform {

namespace {

SDL_Window* OpenWindow(const std::string& title, int width, int height) {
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
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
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

void SdlWindowRenderer::BeginFrame(Color clear) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(Handle(), &width, &height);
    SetOutputSize(width, height);
    SdlRenderer::BeginFrame(clear);
}

}  // namespace Quenbrook::Platform

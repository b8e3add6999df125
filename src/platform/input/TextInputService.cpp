// SDL text input: only touched when SDL's video is running (headless runs just keep the flag).
#include "platform/input/TextInputService.h"

#include <cmath>

#include <SDL.h>

namespace Quenbrook::Platform {

void TextInputService::Start(Rect screenRect) {
    active_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    SDL_Window* window = SDL_GetKeyboardFocus();
    int height = 0;
    if (window) {
        SDL_GetWindowSize(window, nullptr, &height);
    }
    SDL_Rect rect{int(screenRect.x), int(std::lround(float(height) - screenRect.yMax())),
                  int(screenRect.width), int(screenRect.height)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void TextInputService::Stop() {
    active_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StopTextInput();
    }
}

}  // namespace Quenbrook::Platform

// Full-screen switching through SDL, remembered in the preference store.
#include "platform/render/WindowMode.h"

#include <SDL.h>

#include "platform/system/Preferences.h"

namespace Quenbrook::Platform {
namespace {

void Apply(SDL_Window* window, bool fullScreen) {
    if (window != nullptr) {
        // The desktop's own resolution: switching is instant and the stage is letterboxed into it.
        SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

}  // namespace

bool WindowMode::IsFullScreen() {
    return Preferences::GetInt(FULL_SCREEN_KEY, 0) != 0;
}

void WindowMode::Toggle(SDL_Window* window) {
    const bool fullScreen = !IsFullScreen();
    Preferences::SetInt(FULL_SCREEN_KEY, fullScreen ? 1 : 0);
    Preferences::Save();
    Apply(window, fullScreen);
}

void WindowMode::Restore(SDL_Window* window) {
    Apply(window, IsFullScreen());
}

}  // namespace Quenbrook::Platform

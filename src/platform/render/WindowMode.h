// Full screen or windowed: the player's choice (F11 or Alt+Enter), kept in the preferences so the next
// start opens the same way.
#pragma once

struct SDL_Window;

namespace Quenbrook::Platform {

class WindowMode {
  public:
    static constexpr const char* FULL_SCREEN_KEY = "fullScreen";  // preference: 1 full screen, 0 windowed

    // Switches between full screen and a window and remembers the choice; a null window only remembers.
    static void Toggle(SDL_Window* window);
    // Puts the window in the remembered mode (windowed when nothing was chosen yet).
    static void Restore(SDL_Window* window);
    static bool IsFullScreen();
};

}  // namespace Quenbrook::Platform

// Drawing into a desktop window through SDL2 (accelerated when available, else software).
#pragma once

#include <filesystem>
#include <string>

#include "platform/render/SdlRenderer.h"

struct SDL_Window;

namespace Quenbrook::Platform {

// Owns the window; a base listed first, so it is closed after the renderer that draws into it.
struct SdlWindowHolder {
    SdlWindowHolder(const std::string& title, int width, int height);
    ~SdlWindowHolder();
    SdlWindowHolder(const SdlWindowHolder&) = delete;
    SdlWindowHolder& operator=(const SdlWindowHolder&) = delete;
    SDL_Window* window;
};

class SdlWindowRenderer final : private SdlWindowHolder, public SdlRenderer {
  public:
    // Opens a resizable window of `width` x `height` pixels. Throws std::runtime_error when no
    // window can be opened (no display).
    SdlWindowRenderer(const std::string& title, int width, int height);

    // Draws the stage at `width` x `height` whatever the window's size: SDL scales it to the largest
    // size that fits the window, keeps its aspect and fills the rest with bars, and gives pointer events
    // in stage pixels.
    void Letterbox(int width, int height);

    void BeginFrame(Color clear) override;
    SDL_Window* Window() const { return window; }
    // Shows the picture (PNG) as the window's icon; false, with the window unchanged, when it cannot be read.
    bool SetIcon(const std::filesystem::path& png);

  private:
    int stageWidth_ = 0;  // 0: no letterbox, the stage is the window's drawable size
    int stageHeight_ = 0;
};

}  // namespace Quenbrook::Platform

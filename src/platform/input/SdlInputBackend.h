// Turns SDL events (mouse, touch, keys, text input, IME editing, window) into the engine's input events.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/engine/InputBackend.h"

union SDL_Event;
struct SDL_Window;

namespace Quenbrook::Platform {

class SdlInputBackend final : public InputBackend {
  public:
    // `window` (may be null) gives the window and drawable sizes that pointer positions are scaled
    // between; without one, positions are taken as drawable pixels of a `width` x `height` output.
    explicit SdlInputBackend(SDL_Window* window = nullptr, int width = 960, int height = 540);

    void Poll(std::vector<InputEvent>& out) override;
    // Translates one SDL event; nullopt for events the engine does not use (also the mouse events
    // that SDL makes up from touches, which arrive as touches already).
    std::optional<InputEvent> Translate(const SDL_Event& event);

    // Output size in pixels, used to flip y and to place normalised touch positions.
    void SetOutputSize(int width, int height);
    // The window's renderer letterboxes a stage of this size: SDL already gives pointer positions in
    // stage pixels, and the stage keeps its size when the window is resized.
    void UseStageSize(int width, int height);

  private:
    Vector2 FromWindow(int x, int y) const;
    Vector2 FromTouch(float x, float y) const;
    int PointerIdForFinger(long long fingerId, bool release);
    void UpdateSizes();

    SDL_Window* window_;
    int width_;
    int height_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    bool stage_ = false;
    std::map<long long, int> fingers_;  // SDL finger id -> pointer id (0 for the first finger down)
};

// Maps an SDL key symbol to the engine's key code (None for keys the engine does not name).
KeyCode KeyCodeFromSdl(int sdlKeycode, int sdlScancode);

}  // namespace Quenbrook::Platform

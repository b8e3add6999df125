// Where the frame loop draws to: a window, an offscreen surface, or nothing.
#pragma once

#include <span>

namespace Quenbrook::Platform {

class GameObject;

class RendererBackend {
  public:
    virtual ~RendererBackend() = default;
    // Draws one frame of the given root objects (every loaded scene's roots in order, then the roots that
    // survive scene loads); children draw after their parent, in sibling order. Called only on frames in
    // which something visible changed, or when NeedsRedraw says so.
    virtual void Render(std::span<GameObject* const> roots) = 0;
    // True when the output lost its picture (window exposed or resized) and must be drawn again.
    virtual bool NeedsRedraw() { return false; }
};

// Draws nothing; counts frames so tests can see when drawing happened.
class NullRenderer final : public RendererBackend {
  public:
    void Render(std::span<GameObject* const>) override { ++framesDrawn; }
    int framesDrawn = 0;
};

}  // namespace Quenbrook::Platform

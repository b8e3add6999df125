// The engine's renderer backend: draws the object tree's controls onto a drawing backend.
#pragma once

#include "platform/engine/RendererBackend.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiTree.h"

namespace Quenbrook::Platform {

class UiRenderer final : public RendererBackend {
  public:
    // `target` must outlive this object. Sets the root rect to the target's size.
    explicit UiRenderer(Renderer& target, Color clearColor = Color::Black());

    // Draws the frame as the main camera (if any) sees it.
    void Render(std::span<GameObject* const> roots) override;
    // True after the target changed size (the root rect follows it).
    bool NeedsRedraw() override;

    Renderer& Target() { return target_; }

  private:
    bool SyncRootSize();

    Renderer& target_;
    Color clearColor_;
    UiDrawList list_;  // refilled every frame and emptied after it: only its capacity is kept
};

}  // namespace Quenbrook::Platform

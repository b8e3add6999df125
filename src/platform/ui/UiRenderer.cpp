// Object-tree drawing: one frame = clear, every graphic in drawing order with its clip and group alpha.
#include "platform/ui/UiRenderer.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/object/CanvasGroup.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Graphic.h"

namespace Quenbrook::Platform {

// Draws one frame of the object tree. The root rect is matched to the target's size, the tree is
// flattened into a list of graphics with clip indices, and that list is drawn in order between
// BeginFrame and EndFrame. No more than one of the list's clips is pushed at a time, since a
// collected rect is already cut to the masks above it.
UiRenderer::UiRenderer(Renderer& target, Color clearColor) : target_(target), clearColor_(clearColor) {
    SyncRootSize();
}

bool UiRenderer::SyncRootSize() {
    const Vector2 size{float(target_.Width()), float(target_.Height())};
    // The new size is stored as soon as it differs, so a change is reported once: the next call
    // with the same size returns false.
    if (RectTransform::RootSize() == size) {
        return false;
    }
    RectTransform::SetRootSize(size);
    return true;
}

bool UiRenderer::NeedsRedraw() {
    return SyncRootSize();
}

void UiRenderer::Render(std::span<GameObject* const> roots) {
    SyncRootSize();
    UiTree::Collect(roots, list_);
    const Camera* camera = Camera::Main();
    target_.SetViewOffset(camera ? camera->ViewOffset() : Vector2{});
    target_.BeginFrame(clearColor_);
    int currentClip = -1;
    for (const UiDrawItem& item : list_.items) {
        if (item.clipIndex != currentClip) {
            if (currentClip >= 0) {
                target_.PopClip();
            }
            if (item.clipIndex >= 0) {
                target_.PushClip(list_.clips[size_t(item.clipIndex)]);
            }
            currentClip = item.clipIndex;
        }
        UiDrawContext context{target_, CanvasGroup::EffectiveAlpha(item.graphic->gameObject())};
        if (context.alpha <= 0) {
            continue;
        }
        // A graphic that throws is logged with its path and the loop goes on, so the last clip is
        // still popped and EndFrame still reached.
        try {
            item.graphic->Draw(context);
        } catch (const std::exception& error) {
            Log::Write(LogType::Exception, item.graphic->gameObject().Path() + ": " + error.what());
        }
    }
    if (currentClip >= 0) {
        target_.PopClip();
    }
    // The graphics may go before the next frame: no pointer to them outlives this one.
    list_.items.clear();
    list_.clips.clear();
    target_.EndFrame();
}

}  // namespace Quenbrook::Platform

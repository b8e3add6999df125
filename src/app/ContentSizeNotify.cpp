// Telling when a layout box changed size.
#include "app/ContentSizeNotify.h"

#include "platform/object/RectTransform.h"

namespace Quenbrook {

// An ordinary box is never -1 wide, so the first layout after each enabling raises the event even
// if the size is the same as before.
void ContentSizeNotify::OnEnable() {
    seenWidth_ = -1;
    seenHeight_ = -1;
}

void ContentSizeNotify::OnLayout() {
    const Platform::Rect box = Transform().rect();
    if (box.width == seenWidth_ && box.height == seenHeight_) {
        return;
    }
    // Stored before the event is raised, so a handler that triggers another layout is not notified
    // again for the same size.
    seenWidth_ = box.width;
    seenHeight_ = box.height;
    DimensionsChange.Invoke(this, Platform::EventArgs{});
}

}  // namespace Quenbrook

// Releases that are not the end of a drag.
#include "screens/scenario/log/TouchRelease.h"

void TouchRelease::OnPointerDown(Quenbrook::Platform::PointerEventData& data) {
    (void)data;  // the object only has to take the press, so that the release comes here
}

void TouchRelease::OnPointerUp(Quenbrook::Platform::PointerEventData& data) {
    // A drag that starts on the object hands the touch to the scroll view with a release here first.
    if (data.dragging) {
        return;
    }
    onRelease.Invoke(data);
}

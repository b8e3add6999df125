// Tells when a touch that went down on the object is released, unless the touch became a drag (the
// player scrolled the list the object is in). Scroll views above the object still get the drags.
#pragma once

#include "platform/object/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

class TouchRelease : public Quenbrook::Platform::Component,
                     public Quenbrook::Platform::IPointerDownHandler,
                     public Quenbrook::Platform::IPointerUpHandler {
  public:
    Quenbrook::Platform::UiEvent<Quenbrook::Platform::PointerEventData&> onRelease;

    void OnPointerDown(Quenbrook::Platform::PointerEventData& data) override;
    void OnPointerUp(Quenbrook::Platform::PointerEventData& data) override;
};

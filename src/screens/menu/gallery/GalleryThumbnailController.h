// The still viewer's controller: a tap returns to the gallery, the arrows page through the variants.
#pragma once

#include "app/ControllerBase.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"
#include "screens/menu/gallery/GalleryThumbnailModel.h"
#include "screens/menu/gallery/GalleryThumbnailView.h"

class GalleryThumbnailController
    : public Quenbrook::ControllerBase<GalleryThumbnailModel, GalleryThumbnailView> {
  public:
    // A press and release at most this far apart (screen pixels) is a tap; longer drags are swipes.
    static constexpr float TAP_DISTANCE = 40;

    Quenbrook::Platform::Vector2 startPos{};  // where the pointer went down on "BasePanel"
    Quenbrook::Platform::Vector2 endPos{};    // and where it came up

    // Binds the pointer on "BasePanel" and the arrows "LeftAnnounce" and "RightAnnounce".
    void Initialize() override;

    void OnDownClick(Quenbrook::Platform::PointerEventData& data);
    // A single tap goes back to the gallery, on the page it showed.
    void OnUpClick(Quenbrook::Platform::PointerEventData& data);
    // The previous variant.
    void OnLightButtonClick();
    // The next variant.
    void OnRightButtonClick();
};

// The still viewer's view: the seen variants of one still side by side, one screen each, in a strip that
// slides a screen at a time under two blinking arrows.
#pragma once

#include "app/ViewBase.h"
#include "app/input/SlideTouch.h"
#include "platform/object/Ref.h"

class GalleryThumbnailView : public Quenbrook::ViewBase {
  public:
    static constexpr double MOVE_SECONDS = 0.8;
    static constexpr float BLINK_ALPHA = 0.2f;
    static constexpr double BLINK_SECONDS = 1;

    float imageWidth = 0;  // one picture's place: the screen's width in the viewer's canvas units
    float totalWidth = 0;  // of all pictures
    float startPosx = 0;   // the strip's x when built
    int tweenId = -1;      // the strip's move, -1 when it rests
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> FixObject;  // the strip "fixedPanel"

    // Subscribes to swipes and builds the strip of the seen variants of GalleryThumbnailModel's still.
    void Start() override;

    // Right: the previous picture (none before the first); Left: the next (none after the last); only
    // while no move runs and there is more than one picture.
    void moveObject(Quenbrook::SlideDirection direction);
    void OnSwipe(void* sender, const Quenbrook::SlideEventArgs& args);
    // After a move: the viewer may move again and the arrows blink.
    void OnSwipeComplete();

    // The picture the strip shows (from 0), from its position.
    int ShownPicture() const;

  private:
    void BlinkArrows();
    Quenbrook::Platform::GameObject& Required(const char* name) const;
};

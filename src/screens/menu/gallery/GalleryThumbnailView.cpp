// The strip of still variants and its moves.
#include "screens/menu/gallery/GalleryThumbnailView.h"

#include <exception>
#include <string>

#include "app/DebugUtil.h"
#include "app/input/InputManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/object/ObjectTweens.h"
#include "platform/ui/Image.h"
#include "screens/menu/gallery/GalleryThumbnailModel.h"
#include "screens/menu/gallery/StillId.h"
#include "screens/menu/gallery/StillPictures.h"
#include "screens/menu/gallery/StripPaging.h"

namespace {

using Quenbrook::Platform::GameObject;
using Quenbrook::Platform::Ref;

// Lays the seen variants of the tapped still side by side in a strip and slides it one place at a
// time. Start builds the strip and sets imageWidth and totalWidth, on which the moves and
// ShownPicture depend. Arrows and swipes both end in moveObject, which locks
// GalleryThumbnailModel::buttonFlg and starts a tween; its completion runs OnSwipeComplete, which
// unlocks the flag and blinks the arrows. The picture shown is not stored but worked out from the
// strip's position.
constexpr Quenbrook::Platform::Vector2 PICTURE_SIZE{960, 540};
constexpr const char* PANEL = "BasePanel";
constexpr const char* STRIP = "fixedPanel";
constexpr const char* ARROWS[] = {"LeftAnnounce", "RightAnnounce"};

}  // namespace

void GalleryThumbnailView::Start() {
    // The swipe listener looks the view up at each swipe and does nothing once it is gone.
    const Ref<GalleryThumbnailView> self = this;
    Quenbrook::InputManager::AddSwipeEvent([self](void* sender, const Quenbrook::SlideEventArgs& slide) {
        if (GalleryThumbnailView* view = self.Get()) {
            view->OnSwipe(sender, slide);
        }
    });
    GameObject& panel = Required(PANEL);
    // The canvas keeps its reference width whatever the screen, so the screen is this wide in its units.
    imageWidth = panel.Transform().rect().width;
    totalWidth = 0;
    GameObject* strip = GameObject::Create(STRIP, &panel);
    strip->Transform().sizeDelta = PICTURE_SIZE;
    strip->Transform().anchoredPosition = {0, 0};
    FixObject = strip;

    const std::vector<std::string> variants =
        GalleryThumbnailModel::getSteelIds(GalleryThumbnailModel::charThumbnail);
    for (size_t i = 0; i < variants.size(); ++i) {
        GameObject* picture = GameObject::Create("still" + std::to_string(i), strip);
        picture->Transform().sizeDelta = PICTURE_SIZE;
        // Places are a screen apart, not a picture apart: with imageWidth 1200 the pictures sit at
        // 0, 1200 and 2400, leaving 240 between them.
        picture->Transform().anchoredPosition = {totalWidth, 0};
        auto& image = picture->AddComponent<Quenbrook::Platform::Image>();
        image.raycastTarget = false;
        try {
            image.sprite = StillPictures::Load(StillId::FullId(GalleryThumbnailModel::charId, variants[i]));
        } catch (const std::exception& error) {
            // A still that fails to load keeps its place as a black picture, so the others stay
            // where paging expects them.
            image.color = Quenbrook::Platform::Color::Black();
            DebugUtil::Log(std::string("still not loaded: ") + error.what(), "GalleryThumbnailView");
        }
        totalWidth += imageWidth;
    }
    startPosx = strip->Transform().anchoredPosition.x;
    for (const char* arrow : ARROWS) {
        // The strip is newly made, so the arrows are moved to the end of their siblings to be
        // drawn over it.
        Required(arrow).SetAsLastSibling();
    }
    BlinkArrows();
}

void GalleryThumbnailView::moveObject(Quenbrook::SlideDirection direction) {
    GameObject* strip = FixObject.Get();
    // With one picture totalWidth is exactly imageWidth, so the float comparison holds; with none
    // it is 0, and the decision is left to StripPaging::Target.
    if (!strip || !GalleryThumbnailModel::buttonFlg || totalWidth == imageWidth) {
        return;
    }
    const std::optional<float> target =
        StripPaging::Target(strip->Transform().anchoredPosition.x, imageWidth, totalWidth, direction);
    // Leaves before the flag is cleared; otherwise a swipe with nowhere to go would lock the
    // viewer, as no tween would unlock it.
    if (!target) {
        return;
    }
    // Until OnSwipeComplete sets it again, further swipes and arrow taps are dropped, not queued.
    GalleryThumbnailModel::buttonFlg = false;
    const Ref<GalleryThumbnailView> self = this;
    tweenId = Quenbrook::Platform::TweenAnchoredPosition(
                  *strip, {*target, strip->Transform().anchoredPosition.y}, MOVE_SECONDS)
                  .SetOnComplete([self] {
                      if (GalleryThumbnailView* view = self.Get()) {
                          view->OnSwipeComplete();
                      }
                  })
                  .id;
}

void GalleryThumbnailView::OnSwipe(void* sender, const Quenbrook::SlideEventArgs& args) {
    (void)sender;
    moveObject(args.direction);
}

void GalleryThumbnailView::OnSwipeComplete() {
    GalleryThumbnailModel::buttonFlg = true;
    tweenId = -1;
    BlinkArrows();
}

int GalleryThumbnailView::ShownPicture() const {
    const GameObject* strip = FixObject.Get();
    return strip ? StripPaging::Page(strip->Transform().anchoredPosition.x, imageWidth) : 0;
}

void GalleryThumbnailView::BlinkArrows() {
    for (const char* name : ARROWS) {
        GameObject& arrow = Required(name);
        // Ends blinks still running from the last move, which would otherwise work against the new
        // one on the same arrow.
        Quenbrook::Platform::Tween::CancelAllOf(&arrow);
        // Every blink starts from full view, so the arrows show again after each move.
        if (auto* image = arrow.GetComponent<Quenbrook::Platform::Image>()) {
            image->color.a = 1;
        }
        const Ref<GameObject> target = &arrow;
        // The arrow dips, returns to full view and then fades to 0, staying hidden until the next
        // blink.
        Quenbrook::Platform::TweenAlpha(arrow, BLINK_ALPHA, BLINK_SECONDS)
            .SetPingPong(2)  // to 0.2 and back
            .SetOnComplete([target] {
                if (GameObject* shown = target.Get()) {
                    Quenbrook::Platform::TweenAlpha(*shown, 0, BLINK_SECONDS);
                }
            });
    }
}

// Turns a missing object into an exception that names it, so callers can use the reference
// unchecked.
GameObject& GalleryThumbnailView::Required(const char* name) const {
    GameObject* object = Find(name);
    if (!object) {
        throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + name);
    }
    return *object;
}

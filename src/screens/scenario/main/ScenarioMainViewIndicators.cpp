// The scenario screen's loading screen and its auto, forward and rewind indicators.
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/scenario/main/ScenarioMainView.h"

namespace {

using namespace Quenbrook::Platform;
namespace NE = Quenbrook::NovelEngine;

// Does nothing for a null object or one without a Text, so the pulse may still tick after the text
// is gone.
void SetAlpha(GameObject* object, float alpha) {
    if (!object) {
        return;
    }
    if (auto* text = object->GetComponent<Text>()) {
        text->color.a = alpha;
    }
}

}  // namespace

void ScenarioMainView::ShowLoading(std::shared_ptr<const NE::ScriptData> script,
                                   NE::NovelManager::PreloadCompleteHandler handler) {
    // The branch menu uses this same overlay slot, so showing either replaces the other's overlay,
    // and hiding either removes it.
    ShowLayerScreen(LayerScreen::Intermediate, Color::Black(), nullptr);
    loadingCanvas.Get()->SetActive(true);
    const Ref<GameObject> text = loadingText_;
    SetAlpha(text.Get(), 1);
    // The alpha falls from 1 to 0 in one second and climbs back in the next, over and over, until
    // HideLoading cancels the tween by its id.
    tweenId =
        Tween::Value(1.0f, 0.0f, LOADING_PULSE_SECONDS, [text](float alpha) { SetAlpha(text.Get(), alpha); })
            .SetPingPong()
            .SetLoops(-1)
            .SetOwner(this)
            .id;
    // Started last, so that a handler calling HideLoading finds the overlay, canvas and tween id
    // already in place.
    Routines::Start(NE::NovelManager::Preload(std::move(script), std::move(handler)), this);
}

void ScenarioMainView::HideLoading() {
    if (tweenId != 0) {
        Tween::Cancel(tweenId);
        // Zero means that no pulse runs, which makes a second call harmless here.
        tweenId = 0;
    }
    // The pulse can be cancelled at any alpha, so the text is made opaque again.
    SetAlpha(loadingText_.Get(), 1);
    HideLayerScreen(LayerScreen::Intermediate);
    loadingCanvas.Get()->SetActive(false);
}

void ScenarioMainView::ShowAutoplay(NE::PlayMode mode, StopHandler handler) {
    // Clears the previous mode first: two indicators would otherwise show together, and a running
    // sweep's id would be overwritten and could no longer be cancelled.
    HideAutoplayAnimation();
    if (mode == NE::PlayMode::AUTO) {
        autoPlayImage.Get()->SetActive(true);
        StartAutoPlayImage();
    } else if (mode == NE::PlayMode::FORWARD || mode == NE::PlayMode::REWIND) {
        GameObject* indicator = (mode == NE::PlayMode::FORWARD ? forwardAnimation : rewindAnimation).Get();
        indicator->SetActive(true);
        if (auto* animator = indicator->GetComponent<Animator>()) {
            animator->enabled = true;
            animator->Play(INDICATOR_STATE);
        }
    }
    // Fully transparent, as the overlay is there only to catch the touch. The touch itself hides
    // nothing; that is left to the handler, which gets this view as sender.
    ShowLayerScreen(LayerScreen::Foreground, {0, 0, 0, 0}, [this, handler](PointerEventData&) {
        if (handler) {
            handler(this);
        }
    });
}

// The two frames alternate: the sweep runs 0 to 1 over both and back, each half showing one frame.
void ScenarioMainView::StartAutoPlayImage() {
    const Ref<GameObject> image = autoPlayImage;
    // The tween's callback holds its own copies of the sprites and the image reference, so it does
    // not reach into the view.
    const auto sprites = autoPlaySprites;
    auto show = [image, sprites](float sweep) {
        GameObject* object = image.Get();
        Image* control = object ? object->GetComponent<Image>() : nullptr;
        if (control) {
            // A sweep of 0.3 shows the first frame, 0.5 and above the second.
            control->sprite = sprites[sweep < 0.5f ? 0 : 1];
        }
    };
    // Sets the first frame directly, so the image does not show an old one until the tween's first
    // step.
    show(0);
    autoPlayTweenid =
        Tween::Value(0.0f, 1.0f, AUTO_SWEEP_SECONDS, show).SetPingPong().SetLoops(-1).SetOwner(this).id;
}

// Leaves the touch overlay in place; HideAutoplay removes both.
void ScenarioMainView::HideAutoplayAnimation() {
    for (const ObjectRef& indicator : {forwardAnimation, rewindAnimation, autoPlayImage}) {
        if (GameObject* object = indicator.Get()) {
            object->SetActive(false);
        }
    }
    if (autoPlayTweenid != 0) {
        Tween::Cancel(autoPlayTweenid);
        autoPlayTweenid = 0;
    }
}

void ScenarioMainView::HideAutoplay() {
    HideAutoplayAnimation();
    HideLayerScreen(LayerScreen::Foreground);
}

// The title screen's pictures and logo entrance.
#include "screens/title/TitleView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"

// Names the title's pictures and plays the logo's entrance. Initialize puts the logo at its
// starting point and hands a function to a tween, which moves and fades it on each step. The tween
// is registered with the view as its owner, and the destructor uses that to cancel it.
TitleView::TitleView() {
    using Quenbrook::ViewAssetType;
    SetViewItems({
        ViewItem("TitleLogo", ViewAssetType::Image, "ui/title", true),
        ViewItem("DataTransferButton", ViewAssetType::Button, "ui/title", true),
    });
}

void TitleView::Initialize() {
    using namespace Quenbrook::Platform;
    GameObject* logo = Find("TitleLogo");
    if (!logo || !logo->GetComponent<Image>()) {
        throw Quenbrook::ScriptDataException("object not found. name = TitleLogo");
    }
    // The tween holds a reference and not a pointer, so a step after the logo was destroyed does
    // nothing.
    Ref<GameObject> ref(logo);
    auto place = [ref](float y, float alpha) {
        if (GameObject* object = ref.Get()) {
            object->Transform().SetLocalPosition({0, y, 0});
            Image* image = object->GetComponent<Image>();
            Color color = image->color;
            color.a = alpha;
            image->SetColor(color);
        }
    };
    // Applied at once, so that the logo is not seen at its place in the scene before the first
    // step.
    place(LOGO_FROM_Y, 0);
    Tween::Value(LOGO_FROM_Y, LOGO_TO_Y, LOGO_SECONDS,
                 [place](float y) {
                     // The alpha follows the time, not the eased position: ease-out-quint undone.
                     const float eased =
                         std::clamp((y - LOGO_FROM_Y) / (LOGO_TO_Y - LOGO_FROM_Y), 0.0f, 1.0f);
                     // Halfway through, the eased value is 1 - 0.5^5 = 0.96875, so y is about
                     // -191.7, and the fifth root brings the alpha back to 0.5. The clamp keeps
                     // the base from going negative, for which pow would give no number.
                     place(y, 1.0f - std::pow(1.0f - eased, 0.2f));
                 })
        .SetEase(Ease::OutQuint)
        .SetOwner(this);
}

TitleView::~TitleView() {
    Quenbrook::Platform::Tween::CancelAllOf(this);
}

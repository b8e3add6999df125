// The first scene's view items.
#include "app/welcome/WelcomeView.h"

// Registers the scene's background, by archive and asset name, and its button label, by text id.
WelcomeView::WelcomeView() {
    using Quenbrook::ViewAssetType;
    SetViewItems({
        ViewItem("Background", ViewAssetType::Image, "background/b01", "b01", false),
        ViewItem("OpenButtonLabel", ViewAssetType::Text, "", "0000-0003", false),
    });
}

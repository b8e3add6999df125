// The terms screen's pictures.
#include "screens/title/EulaView.h"

// Registers the title picture and both buttons with the base view, all three under the same asset
// name.
EulaView::EulaView() {
    using Quenbrook::ViewAssetType;
    SetViewItems({
        ViewItem("AgreeButton", ViewAssetType::Button, "ui/eula", true),
        ViewItem("DisagreeButton", ViewAssetType::Button, "ui/eula", true),
        ViewItem("TitleImage", ViewAssetType::Image, "ui/eula", true),
    });
}

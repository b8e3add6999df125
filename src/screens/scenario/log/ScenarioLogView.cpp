// The backlog's view items.
#include "screens/scenario/log/ScenarioLogView.h"

// Registers the title picture and the back button as the view's items, each with its bundle.
ScenarioLogView::ScenarioLogView() {
    using Quenbrook::ViewAssetType;
    SetViewItems({
        ViewItem("TitleImage", ViewAssetType::Image, "ui/scenariolog", true),
        ViewItem("BackButton", ViewAssetType::Button, "ui/common", true),
    });
}

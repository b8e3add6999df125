// The help screen's picture.
#include "screens/menu/help/HelpView.h"

HelpView::HelpView() {
    SetViewItems({ViewItem("TitleImage", Quenbrook::ViewAssetType::Image, "ui/help", true)});
}

// The notice screen's picture.
#include "screens/menu/notice/NoticeView.h"

NoticeView::NoticeView() {
    SetViewItems({ViewItem("TitleImage", Quenbrook::ViewAssetType::Image, "ui/notice", true)});
}

// The game's screen classes. A screen N needs a row "NController"; "NModel" and "NView" are optional.
#include "startup/ScreenTables.h"

#include "screens/menu/gallery/GalleryController.h"
#include "screens/menu/gallery/GalleryModel.h"
#include "screens/menu/gallery/GalleryThumbnailController.h"
#include "screens/menu/gallery/GalleryThumbnailModel.h"
#include "screens/menu/gallery/GalleryThumbnailView.h"
#include "screens/menu/gallery/GalleryView.h"
#include "screens/menu/help/HelpController.h"
#include "screens/menu/help/HelpView.h"
#include "screens/menu/notice/NoticeController.h"
#include "screens/menu/notice/NoticeView.h"
#include "screens/menu/option/OptionController.h"
#include "screens/menu/option/OptionModel.h"
#include "screens/menu/option/OptionView.h"
#include "screens/scenario/log/ScenarioLogController.h"
#include "screens/scenario/log/ScenarioLogModel.h"
#include "screens/scenario/log/ScenarioLogView.h"
#include "screens/scenario/main/ScenarioMainController.h"
#include "screens/scenario/main/ScenarioMainModel.h"
#include "screens/scenario/main/ScenarioMainView.h"
#include "screens/title/DownloadController.h"
#include "screens/title/DownloadView.h"
#include "screens/title/EulaController.h"
#include "screens/title/EulaView.h"
#include "screens/title/InitializeController.h"
#include "screens/title/LanguageSelectController.h"
#include "screens/title/LanguageSelectView.h"
#include "screens/title/TitleController.h"
#include "screens/title/TitleView.h"

namespace Quenbrook {

namespace {

// Kept in alphabetical order.
const ModelClass MODEL_CLASSES[] = {
    {"GalleryModel", MakeModel<GalleryModel>},
    {"GalleryThumbnailModel", MakeModel<GalleryThumbnailModel>},
    {"OptionModel", MakeModel<OptionModel>},
    {"ScenarioLogModel", MakeModel<ScenarioLogModel>},
    {"ScenarioMainModel", MakeModel<ScenarioMainModel>},
};

const ViewClass VIEW_CLASSES[] = {
    {"DownloadView", AddView<DownloadView>},
    {"EulaView", AddView<EulaView>},
    {"GalleryThumbnailView", AddView<GalleryThumbnailView>},
    {"GalleryView", AddView<GalleryView>},
    {"HelpView", AddView<HelpView>},
    {"LanguageSelectView", AddView<LanguageSelectView>},
    {"NoticeView", AddView<NoticeView>},
    {"OptionView", AddView<OptionView>},
    {"ScenarioLogView", AddView<ScenarioLogView>},
    {"ScenarioMainView", AddView<ScenarioMainView>},
    {"TitleView", AddView<TitleView>},
};

const ControllerClass CONTROLLER_CLASSES[] = {
    {"DownloadController", MakeController<DownloadController>},
    {"EulaController", MakeController<EulaController>},
    {"GalleryController", MakeController<GalleryController>},
    {"GalleryThumbnailController", MakeController<GalleryThumbnailController>},
    {"HelpController", MakeController<HelpController>},
    {"InitializeController", MakeController<InitializeController>},
    {"LanguageSelectController", MakeController<LanguageSelectController>},
    {"NoticeController", MakeController<NoticeController>},
    {"OptionController", MakeController<OptionController>},
    {"ScenarioLogController", MakeController<ScenarioLogController>},
    {"ScenarioMainController", MakeController<ScenarioMainController>},
    {"TitleController", MakeController<TitleController>},
};

}  // namespace

std::span<const ModelClass> GameModelClasses() {
    return MODEL_CLASSES;
}

std::span<const ViewClass> GameViewClasses() {
    return VIEW_CLASSES;
}

std::span<const ControllerClass> GameControllerClasses() {
    return CONTROLLER_CLASSES;
}

}  // namespace Quenbrook

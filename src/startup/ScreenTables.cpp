// The game's screen classes. A screen N needs a row "NController"; "NModel" and "NView" are optional.
#include "startup/ScreenTables.h"

#include "screens/menu/chapterselect/ChapterSelectController.h"
#include "screens/menu/chapterselect/ChapterSelectModel.h"
#include "screens/menu/chapterselect/ChapterSelectView.h"
#include "screens/menu/characterhome/CharacterFaceController.h"
#include "screens/menu/characterhome/CharacterHomeController.h"
#include "screens/menu/characterhome/CharacterHomeModel.h"
#include "screens/menu/characterhome/CharacterHomeView.h"
#include "screens/menu/characterselect/CharacterSelectController.h"
#include "screens/menu/characterselect/CharacterSelectView.h"
#include "screens/menu/gallery/GalleryController.h"
#include "screens/menu/gallery/GalleryModel.h"
#include "screens/menu/gallery/GalleryThumbnailController.h"
#include "screens/menu/gallery/GalleryThumbnailModel.h"
#include "screens/menu/gallery/GalleryThumbnailView.h"
#include "screens/menu/gallery/GalleryView.h"
#include "screens/menu/help/HelpController.h"
#include "screens/menu/help/HelpView.h"
#include "screens/menu/home/HomeController.h"
#include "screens/menu/home/HomeModel.h"
#include "screens/menu/home/HomeView.h"
#include "screens/menu/name/NameController.h"
#include "screens/menu/name/NameView.h"
#include "screens/menu/notice/NoticeController.h"
#include "screens/menu/notice/NoticeView.h"
#include "screens/menu/option/OptionController.h"
#include "screens/menu/option/OptionModel.h"
#include "screens/menu/option/OptionView.h"
#include "screens/menu/saveload/SaveLoadController.h"
#include "screens/menu/saveload/SaveLoadModel.h"
#include "screens/menu/saveload/SaveLoadView.h"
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
    {"ChapterSelectModel", MakeModel<ChapterSelectModel>},
    {"CharacterHomeModel", MakeModel<CharacterHomeModel>},
    {"GalleryModel", MakeModel<GalleryModel>},
    {"GalleryThumbnailModel", MakeModel<GalleryThumbnailModel>},
    {"HomeModel", MakeModel<HomeModel>},
    {"OptionModel", MakeModel<OptionModel>},
    {"SaveLoadModel", MakeModel<SaveLoadModel>},
    {"ScenarioLogModel", MakeModel<ScenarioLogModel>},
    {"ScenarioMainModel", MakeModel<ScenarioMainModel>},
};

// A name and its class are written separately in each row, and the compiler does not check that
// they agree: a wrong pairing would build and then give a screen the wrong view. Rows are sorted
// by the full name including the suffix, which is why GalleryThumbnailView stands before
// GalleryView here, while GalleryController stands before GalleryThumbnailController in the table
// below.
const ViewClass VIEW_CLASSES[] = {
    {"ChapterSelectView", AddView<ChapterSelectView>},
    {"CharacterHomeView", AddView<CharacterHomeView>},
    {"CharacterSelectView", AddView<CharacterSelectView>},
    {"DownloadView", AddView<DownloadView>},
    {"EulaView", AddView<EulaView>},
    {"GalleryThumbnailView", AddView<GalleryThumbnailView>},
    {"GalleryView", AddView<GalleryView>},
    {"HelpView", AddView<HelpView>},
    {"HomeView", AddView<HomeView>},
    {"LanguageSelectView", AddView<LanguageSelectView>},
    {"NameView", AddView<NameView>},
    {"NoticeView", AddView<NoticeView>},
    {"OptionView", AddView<OptionView>},
    {"SaveLoadView", AddView<SaveLoadView>},
    {"ScenarioLogView", AddView<ScenarioLogView>},
    {"ScenarioMainView", AddView<ScenarioMainView>},
    {"TitleView", AddView<TitleView>},
};

// Each screen in the two tables above has its controller row here. CharacterFace and Initialize
// have a controller and nothing else; CharacterSelect has a view but no model; Home has all three.
// To add a screen, include its headers and add the controller row, then a view or model row if it
// has one. A row left out does not stop the build, because the tables are joined by name and not
// by type.
const ControllerClass CONTROLLER_CLASSES[] = {
    {"ChapterSelectController", MakeController<ChapterSelectController>},
    {"CharacterFaceController", MakeController<CharacterFaceController>},
    {"CharacterHomeController", MakeController<CharacterHomeController>},
    {"CharacterSelectController", MakeController<CharacterSelectController>},
    {"DownloadController", MakeController<DownloadController>},
    {"EulaController", MakeController<EulaController>},
    {"GalleryController", MakeController<GalleryController>},
    {"GalleryThumbnailController", MakeController<GalleryThumbnailController>},
    {"HelpController", MakeController<HelpController>},
    {"HomeController", MakeController<HomeController>},
    {"InitializeController", MakeController<InitializeController>},
    {"LanguageSelectController", MakeController<LanguageSelectController>},
    {"NameController", MakeController<NameController>},
    {"NoticeController", MakeController<NoticeController>},
    {"OptionController", MakeController<OptionController>},
    {"SaveLoadController", MakeController<SaveLoadController>},
    {"ScenarioLogController", MakeController<ScenarioLogController>},
    {"ScenarioMainController", MakeController<ScenarioMainController>},
    {"TitleController", MakeController<TitleController>},
};

}  // namespace

// The span refers to the table itself and copies no rows. The table lasts as long as the process,
// so the caller may keep the span. Its length comes from the array type, so a new row needs no
// count changed anywhere. The tables are local to this source file, which makes these three
// functions the way to reach them.
std::span<const ModelClass> GameModelClasses() {
    return MODEL_CLASSES;
}

// Has the same lifetime as the model span. It is shorter than the controller span, so the two must
// be matched by name and not by position.
std::span<const ViewClass> GameViewClasses() {
    return VIEW_CLASSES;
}

// InstallGame passes this as the last of the three, after the models and the views. This is the
// longest table, since a controller is the one part a screen cannot do without.
std::span<const ControllerClass> GameControllerClasses() {
    return CONTROLLER_CLASSES;
}

}  // namespace Quenbrook

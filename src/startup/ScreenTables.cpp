// The game's screen classes. A screen N needs a row "NController"; "NModel" and "NView" are optional.
#include "startup/ScreenTables.h"

#include "app/welcome/WelcomeController.h"
#include "app/welcome/WelcomeView.h"
#include "screens/menu/option/OptionController.h"
#include "screens/menu/option/OptionModel.h"
#include "screens/menu/option/OptionView.h"
#include "screens/scenario/log/ScenarioLogController.h"
#include "screens/scenario/log/ScenarioLogModel.h"
#include "screens/scenario/log/ScenarioLogView.h"
#include "screens/scenario/main/ScenarioMainController.h"
#include "screens/scenario/main/ScenarioMainModel.h"
#include "screens/scenario/main/ScenarioMainView.h"

namespace Quenbrook {

namespace {

// Kept in alphabetical order.
const ModelClass MODEL_CLASSES[] = {
    {"OptionModel", MakeModel<OptionModel>},
    {"ScenarioLogModel", MakeModel<ScenarioLogModel>},
    {"ScenarioMainModel", MakeModel<ScenarioMainModel>},
};

const ViewClass VIEW_CLASSES[] = {
    {"OptionView", AddView<OptionView>},
    {"ScenarioLogView", AddView<ScenarioLogView>},
    {"ScenarioMainView", AddView<ScenarioMainView>},
    {"WelcomeView", AddView<WelcomeView>},
};

const ControllerClass CONTROLLER_CLASSES[] = {
    {"OptionController", MakeController<OptionController>},
    {"ScenarioLogController", MakeController<ScenarioLogController>},
    {"ScenarioMainController", MakeController<ScenarioMainController>},
    {"WelcomeController", MakeController<WelcomeController>},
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

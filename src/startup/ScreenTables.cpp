// The game's screen classes. A screen N needs a row "NController"; "NModel" and "NView" are optional.
#include "startup/ScreenTables.h"

#include <array>

#include "app/welcome/WelcomeController.h"
#include "app/welcome/WelcomeView.h"

namespace Quenbrook {

namespace {

// Kept in alphabetical order.
const std::array<ModelClass, 0> MODEL_CLASSES = {};

const ViewClass VIEW_CLASSES[] = {
    {"WelcomeView", AddView<WelcomeView>},
};

const ControllerClass CONTROLLER_CLASSES[] = {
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

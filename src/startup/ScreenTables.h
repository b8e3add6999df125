// The game's screen classes: one explicit table each for models, views and controllers.
#pragma once

#include <span>

#include "app/ScreenClasses.h"

namespace Quenbrook {

std::span<const ModelClass> GameModelClasses();
std::span<const ViewClass> GameViewClasses();
std::span<const ControllerClass> GameControllerClasses();

}  // namespace Quenbrook

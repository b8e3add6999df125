// The buttons a screen's controller binds, found by name in its own scene.
#pragma once

#include <functional>
#include <string>

namespace Quenbrook {
class ControllerCore;
}

namespace ScreenButtons {

// Calls `onClick` whenever the button `name` of the controller's scene is clicked; ScriptDataException
// "object not found. name = ..." when the scene has no button of that name.
void Bind(const Quenbrook::ControllerCore& controller, const std::string& name,
          std::function<void()> onClick);

}  // namespace ScreenButtons

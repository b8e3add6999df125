// How the hub screens (home, character select, character home) go to other screens by name: a scene that
// the game does not hold is logged and told in a dialog, and the screen stays as it was. Also the message
// dialogs these screens show, one at a time.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/SceneLoader.h"
#include "screens/ScreenDialog.h"

namespace Quenbrook {
class ControllerCore;
}

class ScreenRoute {
  public:
    ScreenRoute() = default;
    ScreenRoute(const ScreenRoute&) = delete;
    ScreenRoute& operator=(const ScreenRoute&) = delete;

    // Loads `sceneName`: `prepare` runs first (it sets the next screen's model), only when the scene exists.
    // A scene loaded as the only one comes with the fade, and every later Open is ignored (the screen is
    // being left); an added scene that is loaded already is not loaded again. A missing scene writes
    // "scene not found. name = <scene>" to the log and shows the dialog; false then (and when ignored).
    bool Open(const std::string& sceneName, bool fade, Quenbrook::Platform::LoadMode mode,
              const std::function<void()>& prepare = nullptr);

    // Adds `action` to the click of the button `objectName` in the controller's scene; ScriptDataException
    // "object not found. name = <name>" when the scene has no such button.
    static void BindButton(const Quenbrook::ControllerCore& controller, const std::string& objectName,
                           std::function<void()> action);

    // A dialog in the main language with one close button: the game's dialog, or with `plain` the base
    // dialog without the game's pictures.
    void ShowMessage(const std::string& messageId, const std::string& titleId, bool plain = false);
    // The dialog now open; null when none is.
    Quenbrook::UI::Dialog* OpenDialog() const;
    // A dialog is open or the screen is being left: taps on the screen do nothing.
    bool Busy() const;
    bool Leaving() const { return leaving_; }

  private:
    ScreenDialog dialog_;
    bool leaving_ = false;
};

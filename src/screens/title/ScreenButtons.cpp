// Binding a screen's buttons.
#include "screens/title/ScreenButtons.h"

#include "app/ControllerBase.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"

namespace ScreenButtons {

// Adds the handler to the click listeners of the named button, and treats a missing object and an
// object without a Button alike, so that a wrong name fails while the screen is set up and not
// silently at a click.
void Bind(const Quenbrook::ControllerCore& controller, const std::string& name,
          std::function<void()> onClick) {
    Quenbrook::Platform::GameObject* object = controller.Find(name);
    Quenbrook::Platform::Button* button =
        object ? object->GetComponent<Quenbrook::Platform::Button>() : nullptr;
    if (!button) {
        throw Quenbrook::ScriptDataException("object not found. name = " + name);
    }
    button->onClick.AddListener(std::move(onClick));
}

}  // namespace ScreenButtons

// Raising the handlers of held keys.
#include "app/input/KeyInput.h"

#include <vector>

#include "platform/input/Input.h"

namespace Quenbrook {

bool KeyInput::IsHeld(Platform::KeyCode key) {
    return key == KEY_MOUSE0 ? Platform::Input::GetMouseButton(0) : Platform::Input::GetKey(key);
}

void KeyInput::Check() {
    for (auto* table : {&keyEventList, &downEventList, &upEventList}) {
        // A handler may add keys to the table: walk a copy of the keys.
        std::vector<Platform::KeyCode> keys;
        for (const auto& entry : *table) {
            keys.push_back(entry.first);
        }
        for (Platform::KeyCode key : keys) {
            if (IsHeld(key)) {
                (*table)[key].Invoke(this, KeyInputEventArgs{key});
            }
        }
    }
}

}  // namespace Quenbrook

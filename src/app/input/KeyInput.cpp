// Raising the handlers of held keys.
#include "app/input/KeyInput.h"

#include <algorithm>
#include <vector>

#include "platform/input/Input.h"

namespace Quenbrook {

// Keeps one handler per key and raises it in each frame in which the key is held. The list is
// searched linearly, which preserves the order of insertion and keeps handler references valid as
// keys are added.
KeyTable::Handler& KeyTable::operator[](Platform::KeyCode key) {
    for (Entry& entry : entries_) {
        if (entry.first == key) {
            return entry.second;
        }
    }
    // Piecewise construction builds the handler in place inside the list, without copying or
    // moving it.
    return entries_
        .emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple())
        .second;
}

bool KeyTable::Contains(Platform::KeyCode key) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [key](const Entry& entry) { return entry.first == key; });
}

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
        // A key that a handler adds to this table waits for the next Check; one added to a later
        // table can still fire in this pass.
        for (Platform::KeyCode key : keys) {
            if (IsHeld(key)) {
                (*table)[key].Invoke(this, KeyInputEventArgs{key});
            }
        }
    }
}

}  // namespace Quenbrook

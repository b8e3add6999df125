// Per-key handlers that fire every frame while their key is held.
#pragma once

#include <map>

#include "platform/core/Event.h"
#include "platform/engine/KeyCode.h"

namespace Quenbrook {

// The primary pointer (mouse button 0 or the first finger) as a key of the tables below.
inline constexpr Platform::KeyCode KEY_MOUSE0 = static_cast<Platform::KeyCode>(1000);

struct KeyInputEventArgs {
    Platform::KeyCode keyCode = Platform::KeyCode::None;
};

class KeyInput {
  public:
    using Handler = Platform::Event<KeyInputEventArgs>;

    // Callers add handlers to these tables directly: keyEventList[KEY_MOUSE0].Subscribe(...). Each table
    // fires while its key is held, in the order keyEventList, downEventList, upEventList.
    std::map<Platform::KeyCode, Handler> keyEventList;
    std::map<Platform::KeyCode, Handler> downEventList;
    std::map<Platform::KeyCode, Handler> upEventList;

    // Whether `key` is held in this frame (KEY_MOUSE0: the primary pointer).
    static bool IsHeld(Platform::KeyCode key);

    // Raises the handler of every held key, with this object as sender.
    void Check();
};

}  // namespace Quenbrook

// Per-key handlers that fire every frame while their key is held.
#pragma once

#include <list>
#include <tuple>
#include <utility>

#include "platform/core/Event.h"
#include "platform/engine/KeyCode.h"

namespace Quenbrook {

// The primary pointer (mouse button 0 or the first finger) as a key of the tables below.
inline constexpr Platform::KeyCode KEY_MOUSE0 = static_cast<Platform::KeyCode>(1000);

struct KeyInputEventArgs {
    Platform::KeyCode keyCode = Platform::KeyCode::None;
};

// Key code -> handler, walked in the order the keys were first added. References stay valid.
class KeyTable {
  public:
    using Handler = Platform::Event<KeyInputEventArgs>;
    using Entry = std::pair<const Platform::KeyCode, Handler>;

    // The key's handler, added at the end when the key is new.
    Handler& operator[](Platform::KeyCode key);
    bool Contains(Platform::KeyCode key) const;
    size_t size() const { return entries_.size(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::list<Entry> entries_;
};

class KeyInput {
  public:
    using Handler = KeyTable::Handler;

    // Callers add handlers to these tables directly: keyEventList[KEY_MOUSE0].Subscribe(...). Each table
    // fires while its key is held, in the order keyEventList, downEventList, upEventList, and within a
    // table in the order its keys were added.
    KeyTable keyEventList;
    KeyTable downEventList;
    KeyTable upEventList;

    // Whether `key` is held in this frame (KEY_MOUSE0: the primary pointer).
    static bool IsHeld(Platform::KeyCode key);

    // Raises the handler of every held key, with this object as sender.
    void Check();
};

}  // namespace Quenbrook

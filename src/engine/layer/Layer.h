// The layer indexes of the scenario's pictures, the kinds of layer content and one layer's record.
#pragma once

#include <cstdint>
#include <string>

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::NovelEngine {

// Layer indexes. Drawing order is index order: a lower index is drawn underneath.
struct Layer {
    static constexpr float MIN = 0;
    static constexpr float MAX = 10000;
    static constexpr float BACKGROUND = 1;
    // The empty layer that the timed wait animates on.
    static constexpr float WAIT = 2;
    // A script's layer number n (characters, cut-ins, sheets) is drawn at CHARACTER + n; the still lies
    // inside that range, so script layers above 201 are drawn over it.
    static constexpr float CHARACTER = 300;
    static constexpr float CHARACTER_END = 900;
    static constexpr float STEEL = 501;
    static constexpr float TRANSITION = 901;
};

enum class LayerItem : int32_t {
    NONE = -1,
    ANY = 0,
    BACKGROUND = 1,
    CHARACTER = 2,
    CUTIN = 3,
    SHEET = 4,
    TRANSITION = 5,
    STEEL = 6,
    WAIT = 7,
};

// One layer: its scene object (kept by id, so a destroyed object reads as null), what it shows, and the
// script lines that put it there, for rebuilding a saved position.
struct LayerInfo {
    uint64_t objId = 0;
    LayerItem item = LayerItem::NONE;
    // The script line that last set up this layer, its elements joined by tabs; empty when none.
    std::string data;
    // Characters: the last "キャラクター更新" line applied, joined the same way; empty when none.
    std::string effect;

    // The layer's object, or null once it is destroyed.
    Platform::GameObject* obj() const;
};

}  // namespace Quenbrook::NovelEngine

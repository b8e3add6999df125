// The sound, weather and interface state that the commands record, read back when a position is restored.
#pragma once

#include <string>
#include <vector>

#include "engine/ScriptLine.h"

namespace Quenbrook::NovelEngine {

struct CurrentData {
    std::string bgmId;              // music that should be playing; empty for none
    std::vector<std::string> seId;  // looping effects started since the last effect stop
    bool effectFire = false;
    ScriptLine effectRain;  // the "雨表示" line while rain is on (elements 1, 2: emission, speed)
    bool effectSnow = false;
    bool showUI = true;
};

}  // namespace Quenbrook::NovelEngine

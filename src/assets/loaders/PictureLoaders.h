// The loaders of the scenario's pictures: backgrounds, character bodies, cut-ins and stills.
#pragma once

#include "assets/AssetLoader.h"

namespace Quenbrook {

// Each is a plain AssetLoader named after its class; start-up installs its naming rules.
class BackgroundImpl : public AssetLoader {
  public:
    BackgroundImpl() : AssetLoader("BackgroundImpl") {}
};

class CharacterImpl : public AssetLoader {
  public:
    CharacterImpl() : AssetLoader("CharacterImpl") {}
};

class CutinImpl : public AssetLoader {
  public:
    CutinImpl() : AssetLoader("CutinImpl") {}
};

class SteelImpl : public AssetLoader {
  public:
    SteelImpl() : AssetLoader("SteelImpl") {}
};

}  // namespace Quenbrook

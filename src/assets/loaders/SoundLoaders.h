// The loaders of the audio manager's clips: music, sound effects and voices.
#pragma once

#include "assets/AssetLoader.h"

namespace Quenbrook {

// Plain AssetLoaders named after their classes ("bgm", "se", "voice"); start-up installs their rules.
class BGMAssetLoader : public AssetLoader {
  public:
    BGMAssetLoader() : AssetLoader("BGMAssetLoader") {}
};

class SEAssetLoader : public AssetLoader {
  public:
    SEAssetLoader() : AssetLoader("SEAssetLoader") {}
};

class VoiceAssetLoader : public AssetLoader {
  public:
    VoiceAssetLoader() : AssetLoader("VoiceAssetLoader") {}
};

}  // namespace Quenbrook

// The set-up of the audio manager: one item per sound kind (sources, mixer group, initial volume, loader).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace Quenbrook {

enum class AudioSourceIndex { BGM = 0, SE = 1, VOICE = 2 };

inline constexpr int AUDIO_SOURCE_KINDS = 3;

// "BGM", "SE" or "VOICE": also the default mixer group of the kind.
std::string_view AudioSourceIndexName(AudioSourceIndex index);

// The audio manager was set up wrongly: a missing mixer or group, a bad channel count or index.
class AudioManagerError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Loads the clip of a content id; throws when it cannot.
using AudioClipLoader = std::function<std::shared_ptr<const Platform::AudioClip>(const std::string& id)>;

struct AudioManagerSettingItem {
    int channel = 2;                    // sources of the kind, 1 .. 16; 0 makes none
    std::string assetBundle = "sound";  // the archive family of the kind's clips
    std::string mixerGroup;             // the mixer group the sources play into; the kind's name by default
    float volume = 0.1f;                // initial linear volume of every source of the kind
    AudioClipLoader loader;             // when set, used instead of the kind's asset loader
};

class AudioManagerSetting {
  public:
    AudioManagerSetting();

    std::string gameObjectName = "AudioManager";  // the scene object that carries the sources
    std::string audioMixerName = "AudioMixer";    // the built-in mixer the sources play into
    std::array<AudioManagerSettingItem, AUDIO_SOURCE_KINDS> items;  // in AudioSourceIndex order

    AudioManagerSettingItem& bgm() { return items[static_cast<int>(AudioSourceIndex::BGM)]; }
    AudioManagerSettingItem& se() { return items[static_cast<int>(AudioSourceIndex::SE)]; }
    AudioManagerSettingItem& voice() { return items[static_cast<int>(AudioSourceIndex::VOICE)]; }
    const AudioManagerSettingItem& bgm() const { return items[static_cast<int>(AudioSourceIndex::BGM)]; }
    const AudioManagerSettingItem& se() const { return items[static_cast<int>(AudioSourceIndex::SE)]; }
    const AudioManagerSettingItem& voice() const { return items[static_cast<int>(AudioSourceIndex::VOICE)]; }
};

}  // namespace Quenbrook

// The audio manager started as the game starts it, on the null device, with clips served from memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioDevice.h"

namespace Quenbrook::Testing {

// Opens the null device and a fresh audio manager; closes both when it goes.
class NullAudio {
  public:
    NullAudio() {
        Platform::AudioSystem::Open(std::make_unique<Platform::NullAudioDevice>(48000));
        Platform::AudioMixer::ResetBuiltIns();
        AudioManager::Destroy();
        AudioManagerSetting setting;
        setting.voice().channel = 0;
        setting.bgm().volume = 0.05f;
        setting.se().channel = 4;
        setting.se().volume = 0.1f;
        setting.bgm().loader = [](const std::string& id) { return Clip("bgm_" + id); };
        setting.se().loader = [](const std::string& id) { return Clip("se_" + id); };
        AudioManager::Initialize(&setting);
    }
    ~NullAudio() {
        AudioManager::Destroy();
        Platform::AudioSystem::Close();
    }
    NullAudio(const NullAudio&) = delete;
    NullAudio& operator=(const NullAudio&) = delete;

    // Ten seconds of a constant level.
    static std::shared_ptr<const Platform::AudioClip> Clip(const std::string& name) {
        return Platform::AudioClip::FromSamples(std::vector<float>(48000 * 10 * 2, 0.5f), 2, 48000, name);
    }
};

}  // namespace Quenbrook::Testing

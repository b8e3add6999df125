// A started audio manager on the null device, with clips served from memory by id, and frame stepping.
#pragma once

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioDevice.h"
#include "platform/core/Tween.h"

namespace Quenbrook::Testing {

class AudioManagerFixture : public ::testing::Test {
  protected:
    static constexpr int RATE = 48000;
    static constexpr double FRAME = 1.0 / 60;

    void SetUp() override {
        Platform::AudioSystem::Open(std::make_unique<Platform::NullAudioDevice>(RATE));
        Platform::AudioMixer::ResetBuiltIns();
        Platform::Tween::CancelAll();
        AudioManager::Destroy();
    }

    void TearDown() override {
        AudioManager::Destroy();
        Platform::Tween::CancelAll();
        Platform::AudioSystem::Close();
    }

    // The start-up setting: two music sources at 0.05, four effect sources at 0.1, no voices.
    AudioManagerSetting GameSetting() {
        AudioManagerSetting setting;
        setting.voice().channel = 0;
        setting.bgm().volume = 0.05f;
        setting.se().channel = 4;
        setting.se().volume = 0.1f;
        setting.bgm().loader = [this](const std::string& id) { return Clip("bgm", id); };
        setting.se().loader = [this](const std::string& id) { return Clip("se", id); };
        return setting;
    }

    void Start() {
        const AudioManagerSetting setting = GameSetting();
        AudioManager::Initialize(&setting);
    }

    // Every clip is a constant level, so that rendered samples read directly as the sum of gains.
    std::shared_ptr<const Platform::AudioClip> Clip(const std::string& kind, const std::string& id) {
        const std::string key = kind + "/" + id;
        if (const auto found = clips.find(key); found != clips.end()) {
            return found->second;
        }
        const int frames = shortClips.contains(key) ? shortClips[key] : RATE * 10;
        return clips[key] =
                   Platform::AudioClip::FromSamples(std::vector<float>(frames * 2, 1.0f), 2, RATE, key);
    }

    // Steps `seconds` of frames: tweens move, and the mix renders each frame's samples.
    std::vector<float> Step(double seconds) {
        std::vector<float> rendered;
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        for (int i = 0; i < frames; ++i) {
            Platform::Tween::Update(FRAME, FRAME);
            std::vector<float> block(RATE / 60 * 2);
            Platform::AudioSystem::Render(block.data(), RATE / 60);
            rendered.insert(rendered.end(), block.begin(), block.end());
        }
        return rendered;
    }

    Platform::AudioSource& Music(int index) { return AudioManager::BGM()->GetSource(index); }
    Platform::AudioSource& Effect(int index) { return AudioManager::SE()->GetSource(index); }

    std::map<std::string, std::shared_ptr<const Platform::AudioClip>> clips;
    std::map<std::string, int> shortClips;  // key -> length in frames
};

}  // namespace Quenbrook::Testing

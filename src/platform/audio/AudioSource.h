// A player of one clip at a time, routed to a mixer group; safe to use from the main thread while audio
// plays.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace Quenbrook::Platform {

class AudioVoice;

class AudioSource {
  public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Setting a clip (or none) stops what plays; the clip's data stays alive while a source holds it.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> Clip() const;

    // Whether the clip starts again from its first frame when it ends, with no gap. Default false.
    void SetLoop(bool loop);
    bool Loop() const { return loop_.load(); }

    // Linear level 0 .. 1 (clamped), default 1; changes reach the output over a few milliseconds.
    void SetVolume(float volume);
    float Volume() const { return volume_.load(); }

    // The mixer group the source plays into; none plays straight to the output.
    void SetOutput(std::shared_ptr<AudioMixerGroup> group);
    AudioMixerGroup* Output() const;

    // Plays the clip from its start (again, if it plays); without a clip nothing happens.
    void Play();
    // Stops at once; the last few milliseconds fade out so that stopping never clicks.
    void Stop();
    // True from Play until Stop or until a clip that does not loop has ended.
    bool IsPlaying() const { return playing_.load(); }

  private:
    friend class AudioSystem;
    friend void MixSources(AudioSource* const* sources, size_t sourceCount,
                           std::vector<std::unique_ptr<AudioVoice>>& fading, float* out, size_t frames,
                           int sampleRate);
    friend void AdvanceSources(AudioSource* const* sources, size_t sourceCount,
                               std::vector<std::unique_ptr<AudioVoice>>& fading, size_t frames,
                               int sampleRate);
    // The level the mix aims at: volume times the group's gain. Called under the audio lock.
    float TargetGain() const;
    void ReleaseVoiceLocked();

    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> output_;
    std::unique_ptr<AudioVoice> voice_;  // present while playing
    std::atomic<bool> loop_{false};
    std::atomic<float> volume_{1};
    std::atomic<bool> playing_{false};
};

}  // namespace Quenbrook::Platform

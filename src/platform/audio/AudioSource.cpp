// Source state changes: each takes the audio lock, so the device thread sees whole changes only.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoice.h"

namespace Quenbrook::Platform {

// Registers itself so that the mix can find it, and swaps voices in and out under the audio lock
// shared by all sources. Play installs a fresh voice, while SetClip, Stop and the destructor let
// go of the current one through ReleaseVoiceLocked. Volume, loop and playing state are atomics, so
// they can be read without the lock.
AudioSource::AudioSource() {
    std::lock_guard lock(AudioSystem::Mutex());
    AudioSystem::Register(this);
}

AudioSource::~AudioSource() {
    std::lock_guard lock(AudioSystem::Mutex());
    // Leaving the list and giving up the voice happen under one lock, so no mix can meet a
    // half-destroyed source.
    AudioSystem::Unregister(this);
    ReleaseVoiceLocked();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(AudioSystem::Mutex());
    ReleaseVoiceLocked();
    clip_ = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioSource::Clip() const {
    std::lock_guard lock(AudioSystem::Mutex());
    return clip_;
}

void AudioSource::SetLoop(bool loop) {
    std::lock_guard lock(AudioSystem::Mutex());
    loop_.store(loop);
    if (voice_) {
        voice_->SetLoop(loop);
    }
}

void AudioSource::SetVolume(float volume) {
    volume_.store(std::clamp(volume, 0.0f, 1.0f));
}

void AudioSource::SetOutput(std::shared_ptr<AudioMixerGroup> group) {
    std::lock_guard lock(AudioSystem::Mutex());
    output_ = std::move(group);
}

AudioMixerGroup* AudioSource::Output() const {
    std::lock_guard lock(AudioSystem::Mutex());
    return output_.get();
}

void AudioSource::Play() {
    std::shared_ptr<const AudioClip> clip = Clip();
    if (!clip) {
        return;
    }
    // Built before the lock is taken, so that constructing it does not hold up the mix.
    auto voice = std::make_unique<AudioVoice>(clip, Loop(), -1.0f);
    std::lock_guard lock(AudioSystem::Mutex());
    // Clears playing_, so it must come before the store of true below.
    ReleaseVoiceLocked();
    if (clip_ != clip) {
        return;  // the clip changed meanwhile
    }
    // The loop flag may have changed between building the voice and taking the lock.
    voice->SetLoop(loop_.load());
    voice_ = std::move(voice);
    playing_.store(true);
}

void AudioSource::Stop() {
    std::lock_guard lock(AudioSystem::Mutex());
    ReleaseVoiceLocked();
}

void AudioSource::ReleaseVoiceLocked() {
    playing_.store(false);
    // Requires the audio lock. Only a voice already heard needs a fade.
    if (voice_ && voice_->Started()) {
        AudioSystem::Release(std::move(voice_));  // fades out over the ramp
    }
    voice_.reset();  // a voice never mixed was never heard
}

float AudioSource::TargetGain() const {
    // Volume 0.5 into a group with factor 0.1 gives 0.05.
    return volume_.load() * (output_ ? output_->LinearGain() : 1.0f);
}

}  // namespace Quenbrook::Platform

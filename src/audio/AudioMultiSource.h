// The sources of one sound kind, all routed to the kind's mixer group and sharing one volume.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace Quenbrook {

class AudioMultiSource {
  public:
    static constexpr int MAX_CHANNEL = 16;

    // Makes `channel` sources (1 .. 16, else AudioManagerError "invalid channel count. value=N").
    AudioMultiSource(int channel, std::shared_ptr<Platform::AudioMixerGroup> group);

    std::vector<std::unique_ptr<Platform::AudioSource>> sources;

    int channel() const { return static_cast<int>(sources.size()); }
    // The volume of the first source; setting it sets every source (linear, 0 .. 1).
    float volume() const { return sources[0]->Volume(); }
    void SetVolume(float value);

    // Throws AudioManagerError "invalid channel. count = N, channel = I" outside 0 .. channel - 1.
    Platform::AudioSource& GetSource(int index);
    // The first source, in index order, that is not playing; nullptr when all play.
    Platform::AudioSource* GetFreeSource();
    // Stops the playing source of that index (every playing source for -1) and releases its clip.
    void Stop(int channelIndex);
};

}  // namespace Quenbrook

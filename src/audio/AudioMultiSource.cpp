// One kind's sources: handing out free ones, stopping by index, the shared volume.
#include "audio/AudioMultiSource.h"

#include "audio/AudioManagerSetting.h"

namespace Quenbrook {

// Builds a fixed pool of audio sources that all play into one mixer group, then serves it by
// index. The constructor checks the count before it fills the pool, so there is at least one
// source for volume() to read. A caller takes an idle source from GetFreeSource or a given one
// from GetSource, and Stop halts them again.
AudioMultiSource::AudioMultiSource(int channel, std::shared_ptr<Platform::AudioMixerGroup> group) {
    if (channel < 1 || channel > MAX_CHANNEL) {
        throw AudioManagerError("invalid channel count. value=" + std::to_string(channel));
    }
    for (int i = 0; i < channel; ++i) {
        auto source = std::make_unique<Platform::AudioSource>();
        source->SetOutput(group);
        sources.push_back(std::move(source));
    }
}

void AudioMultiSource::SetVolume(float value) {
    for (auto& source : sources) {
        source->SetVolume(value);
    }
}

Platform::AudioSource& AudioMultiSource::GetSource(int index) {
    if (index < 0 || index >= channel()) {
        throw AudioManagerError("invalid channel. count = " + std::to_string(channel()) +
                                ", channel = " + std::to_string(index));
    }
    return *sources[index];
}

Platform::AudioSource* AudioMultiSource::GetFreeSource() {
    for (auto& source : sources) {
        if (!source->IsPlaying()) {
            return source.get();
        }
    }
    return nullptr;
}

void AudioMultiSource::Stop(int channelIndex) {
    for (int i = 0; i < channel(); ++i) {
        // Idle sources are skipped and keep their clip. An index outside the pool matches nothing
        // and is no error here, unlike in GetSource.
        if ((channelIndex == -1 || channelIndex == i) && sources[i]->IsPlaying()) {
            sources[i]->Stop();
            sources[i]->SetClip(nullptr);
        }
    }
}

}  // namespace Quenbrook

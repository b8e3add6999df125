// The mixing core: one pass over the sources per block, then the voices that are fading out.
#include "platform/audio/AudioMixCore.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoice.h"

namespace Quenbrook::Platform {
namespace {

// Adds voices into one shared stereo buffer, or only moves them on when nothing is to be heard.
// Both passes ask each source for its target gain once per block, and the voice walks towards it
// by at most the step computed here: a ramp of 480 frames gives 1/480 per frame. A voice that
// reports its end is freed and its source marked as stopped.
float RampStep(int sampleRate) {
    return 1.0f / (AudioSystem::RAMP_SECONDS * static_cast<float>(sampleRate));
}

}  // namespace

void MixSources(AudioSource* const* sources, size_t sourceCount,
                std::vector<std::unique_ptr<AudioVoice>>& fading, float* out, size_t frames, int sampleRate) {
    // Voices add to what is already in the buffer, so it must start silent.
    std::fill(out, out + frames * AudioSystem::CHANNELS, 0.0f);
    const float rampStep = RampStep(sampleRate);
    for (size_t i = 0; i < sourceCount; ++i) {
        AudioSource& source = *sources[i];
        if (source.voice_ &&
            !source.voice_->MixInto(out, frames, sampleRate, source.TargetGain(), rampStep)) {
            source.voice_.reset();
            source.playing_.store(false);
        }
    }
    for (auto& voice : fading) {
        // The target is 0, so a voice leaves once its gain reaches exactly 0, or sooner if its
        // clip runs out.
        if (!voice->MixInto(out, frames, sampleRate, 0.0f, rampStep) || voice->Gain() == 0.0f) {
            voice.reset();
        }
    }
    // Finished voices were only nulled in the loop; removing them here keeps the iteration valid.
    std::erase(fading, nullptr);
    for (size_t i = 0; i < frames * AudioSystem::CHANNELS; ++i) {
        // Clipped after all voices are summed: two at 0.7 give 1.4, which becomes 1.
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void AdvanceSources(AudioSource* const* sources, size_t sourceCount,
                    std::vector<std::unique_ptr<AudioVoice>>& fading, size_t frames, int sampleRate) {
    const float rampStep = RampStep(sampleRate);
    for (size_t i = 0; i < sourceCount; ++i) {
        AudioSource& source = *sources[i];
        if (source.voice_ && !source.voice_->Advance(frames, sampleRate, source.TargetGain(), rampStep)) {
            source.voice_.reset();
            source.playing_.store(false);
        }
    }
    fading.clear();
}

}  // namespace Quenbrook::Platform

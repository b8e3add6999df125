// The mixing core: renders a block of output from the sources, with no device, clock or thread of its own,
// so that levels, fades and loops can be checked offline sample by sample.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Quenbrook::Platform {

class AudioSource;
class AudioVoice;

// Renders `frames` stereo frames at `sampleRate` from the given sources and fading voices into `out`
// (overwritten, clipped to -1 .. 1). Sources whose clip ends stop; voices faded to silence are dropped.
// The caller holds the audio lock.
void MixSources(AudioSource* const* sources, size_t sourceCount,
                std::vector<std::unique_ptr<AudioVoice>>& fading, float* out, size_t frames, int sampleRate);

// Moves the same sources on by `frames` frames without producing sound: positions, levels and ends change
// as MixSources would change them, but nothing that was not heard yet is decoded. Voices fading out are
// dropped (their tail is a few milliseconds of silence anyway). The caller holds the audio lock.
void AdvanceSources(AudioSource* const* sources, size_t sourceCount,
                    std::vector<std::unique_ptr<AudioVoice>>& fading, size_t frames, int sampleRate);

}  // namespace Quenbrook::Platform

// The silent device's clock: the frames of each game frame are mixed into a scratch buffer and dropped.
#include "platform/audio/null/NullAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"

namespace Quenbrook::Platform {

void NullAudioDevice::Update(double realDeltaSeconds) {
    constexpr size_t BLOCK = 1024;
    // A long stall (a debugger stop) is not caught up beyond one second.
    pendingFrames_ = std::min(pendingFrames_ + std::max(realDeltaSeconds, 0.0) * sampleRate_,
                              static_cast<double>(sampleRate_));
    scratch_.resize(BLOCK * AudioSystem::CHANNELS);
    while (pendingFrames_ >= 1) {
        const size_t frames = std::min(BLOCK, static_cast<size_t>(pendingFrames_));
        AudioSystem::Render(scratch_.data(), frames);
        pendingFrames_ -= static_cast<double>(frames);
    }
}

}  // namespace Quenbrook::Platform

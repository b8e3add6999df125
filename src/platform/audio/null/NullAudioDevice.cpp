// The silent device's clock: each game frame moves playback on by its frames; nothing is decoded or mixed,
// so a frame costs the same with or without music.
#include "platform/audio/null/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"

namespace Quenbrook::Platform {

void NullAudioDevice::Update(double realDeltaSeconds) {
    // A long frame is caught up whole: moving positions costs nothing, and clips must end when they would.
    pendingFrames_ += std::max(realDeltaSeconds, 0.0) * sampleRate_;
    const double whole = std::floor(pendingFrames_);
    if (whole >= 1) {
        AudioSystem::Advance(static_cast<size_t>(whole));
        pendingFrames_ -= whole;
    }
}

}  // namespace Quenbrook::Platform

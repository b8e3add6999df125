// The headless audio's bookkeeping.
#include "engine/HeadlessAudio.h"

namespace Quenbrook::NovelEngine {

// Records which music and looping effects would be sounding, so that the queries answer without
// any sound device.
void HeadlessAudio::PlayBGM(const std::string& id, bool loop, float fadeSeconds) {
    (void)loop, (void)fadeSeconds;
    bgmId_ = id;
    playing_ = true;
}

void HeadlessAudio::StopBGM(float fadeSeconds) {
    (void)fadeSeconds;
    // After Stop() the flag is already false, so the id it kept survives this call too.
    if (playing_) {
        playing_ = false;
        bgmId_.clear();
    }
}

void HeadlessAudio::PlaySE(const std::string& id, bool loop) {
    // One-shot effects leave no trace; starting the same loop twice lists it twice.
    if (loop) {
        loops_.push_back(id);
    }
}

void HeadlessAudio::StopSE(int channel) {
    (void)channel;
    loops_.clear();
}

}  // namespace Quenbrook::NovelEngine

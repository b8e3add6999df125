// The frame loop of "qbtool play": the whole engine frame (updates, so the typewriter types, then routines,
// tweens and the silent audio device) on a clock of FRAMES_PER_SECOND frames.
#pragma once

#include <cstdint>

#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"

namespace QbTool {

class PlayFrames {
  public:
    // A frame of 1/64 s is exact in binary: the clocks after n frames are the same sums whether the frames
    // were run one by one or n at once, so leaving frames out moves no event to another frame.
    static constexpr int FRAMES_PER_SECOND = 64;

    // `everyFrame`: run every frame; otherwise each Step goes straight to the next frame in which anything
    // can happen.
    explicit PlayFrames(bool everyFrame);

    // Runs the next frame, or, leaving out the frames in which nothing is due, the first frame at which
    // something is: a typed character, a routine's wake-up, a tween's end, the end of a clip that does not
    // loop, or any frame while something moves frame by frame (a shake, a screen fade, an animation) or a
    // new component waits for its start. Throws std::runtime_error when nothing is left that could ever
    // happen (the running command can then never complete).
    void Step();

    // The frame clock of the last frame, in seconds.
    double Seconds() const { return static_cast<double>(frame_) / FRAMES_PER_SECOND; }

  private:
    // The frame at which the next thing is due, -1 when nothing is.
    int64_t NextDueFrame() const;

    bool everyFrame_;
    int64_t frame_ = 0;
    Quenbrook::Platform::ManualClock clock_;
    Quenbrook::Platform::Engine engine_;
};

}  // namespace QbTool

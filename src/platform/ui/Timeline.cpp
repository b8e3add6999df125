// Timeline evaluation between two play times: clip starts and ends, activation spans.
#include "platform/ui/Timeline.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Animator.h"

namespace Quenbrook::Platform {

// Moves a play time forward and turns each step into effects on game objects and events. Play
// evaluates time 0, then Advance, driven by Update, moves the time and has Evaluate handle the
// clip edges that the step crossed. The private time and playing flag are the only state kept
// between steps. Event handlers run inside Evaluate and Stop and may call back into the timeline,
// so the flag is cleared before `stopped` is raised.
std::vector<std::string> Timeline::GroupNames() const {
    std::vector<std::string> names;
    for (const TimelineTrack& track : tracks) {
        if (!track.group.empty() && std::find(names.begin(), names.end(), track.group) == names.end()) {
            names.push_back(track.group);
        }
    }
    return names;
}

// The pointers lead into `tracks`, so adding or removing tracks can invalidate them. An empty name
// finds the tracks outside any group.
std::vector<TimelineTrack*> Timeline::TracksInGroup(const std::string& group) {
    std::vector<TimelineTrack*> found;
    for (TimelineTrack& track : tracks) {
        if (track.group == group) {
            found.push_back(&track);
        }
    }
    return found;
}

double Timeline::Duration() const {
    if (duration >= 0) {
        return duration;
    }
    // Worked out anew on each call, muted tracks included: clips ending at 2 and 3.5 give 3.5, no
    // clips give 0.
    double end = 0;
    for (const TimelineTrack& track : tracks) {
        for (const TimelineClip& clip : track.clips) {
            end = std::max(end, clip.End());
        }
    }
    return end;
}

GameObject* Timeline::Target(const TimelineClip& clip) const {
    return clip.target.empty() ? &gameObject() : gameObject().Find(clip.target);
}

void Timeline::Play() {
    playing_ = true;
    time_ = 0;
    // Starting from -1 lets a clip that starts at 0 fall in the half-open step (-1, 0].
    Evaluate(-1, 0);
}

void Timeline::Stop() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    for (const TimelineTrack& track : tracks) {
        if (track.muted || track.kind != TimelineTrackKind::Control) {
            continue;
        }
        for (const TimelineClip& clip : track.clips) {
            if (time_ >= clip.start && time_ < clip.End()) {
                controlClipStopped.Invoke(clip);
            }
        }
    }
    stopped.Invoke();
}

void Timeline::Start() {
    if (playOnAwake && !playing_) {
        Play();
    }
}

void Timeline::Update() {
    Advance(Time::deltaTime);
}

void Timeline::Advance(double seconds) {
    if (!playing_) {
        return;
    }
    const double from = time_;
    const double end = Duration();
    time_ = std::min(end, time_ + std::max(0.0, seconds));
    Evaluate(from, time_);
    // Read again because a handler may have called Stop, which has already raised `stopped`.
    if (playing_ && time_ >= end) {
        playing_ = false;
        stopped.Invoke();
    }
}

// Clip starts in (from, to] (at 0 also when from < 0), ends in (from, to].
void Timeline::Evaluate(double from, double to) {
    const std::vector<TimelineTrack> snapshot = tracks;  // handlers may change the tracks
    for (const TimelineTrack& track : snapshot) {
        if (track.muted) {
            continue;
        }
        bool inside = false;
        for (const TimelineClip& clip : track.clips) {
            const bool starts = clip.start > from && clip.start <= to;
            // Requires a clip begun by `from`. With a clip from 1 to 1.2 and a step from 0.9 to
            // 1.3 this is false, and the test below on `starts` reports the stop instead, so it
            // comes once.
            const bool ends = clip.End() > from && clip.End() <= to && from >= clip.start;
            inside = inside || (to >= clip.start && to < clip.End());
            if (track.kind == TimelineTrackKind::Animation && starts) {
                GameObject* target = Target(clip);
                if (auto* animator = target ? target->GetComponent<Animator>() : nullptr) {
                    animator->Play(clip.state);
                }
            } else if (track.kind == TimelineTrackKind::Control) {
                if (starts) {
                    controlClipStarted.Invoke(clip);
                }
                if (ends || (starts && clip.End() <= to)) {
                    controlClipStopped.Invoke(clip);
                }
            }
        }
        // Applied after the clip loop, since the track's targets share one state: they are active
        // while any of its clips contains `to`.
        if (track.kind == TimelineTrackKind::Activation) {
            for (const TimelineClip& clip : track.clips) {
                if (GameObject* target = Target(clip)) {
                    target->SetActive(inside);
                }
            }
        }
    }
}

}  // namespace Quenbrook::Platform

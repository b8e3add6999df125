// A timeline player: tracks in named groups (mutable, mutable mute flags), Play/Stop and a stop callback.
#pragma once

#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/ui/UiEvent.h"

namespace Quenbrook::Platform {

class GameObject;

// Activation: the target is active while the play time is inside one of the track's clips.
// Animation: the target's animator plays `state` when a clip starts.
// Control: raises the timeline's controlClipStarted / controlClipStopped when a clip starts and ends.
enum class TimelineTrackKind { Activation, Animation, Control };

struct TimelineClip {
    double start = 0;     // seconds
    double duration = 0;  // seconds
    std::string target;   // object path below the timeline's object ("" for the object itself)
    std::string state;    // animation tracks: the animator state to play
    double End() const { return start + duration; }
};

struct TimelineTrack {
    std::string name;
    std::string group;  // "" for a track outside any group
    TimelineTrackKind kind = TimelineTrackKind::Activation;
    bool muted = false;  // a muted track does nothing
    std::vector<TimelineClip> clips;
};

class Timeline : public Component {
  public:
    std::vector<TimelineTrack> tracks;
    bool playOnAwake = false;
    double duration = -1;  // seconds; < 0: the end of the last clip

    // Raised when playback stops, by Stop() or by reaching the end.
    UiEvent<> stopped;
    UiEvent<const TimelineClip&> controlClipStarted;
    UiEvent<const TimelineClip&> controlClipStopped;

    // Group names in order of first appearance.
    std::vector<std::string> GroupNames() const;
    // The tracks of one group, in track order.
    std::vector<TimelineTrack*> TracksInGroup(const std::string& group);

    // Starts from the beginning.
    void Play();
    // Stops where it is; control clips that were running report their end; raises `stopped`.
    void Stop();
    bool IsPlaying() const { return playing_; }
    double time() const { return time_; }
    double Duration() const;

    // Moves playback by `seconds` (the update phase passes the frame's game time).
    void Advance(double seconds);

    void Start() override;
    void Update() override;

  private:
    void Evaluate(double from, double to);
    GameObject* Target(const TimelineClip& clip) const;
    bool playing_ = false;
    double time_ = 0;
};

}  // namespace Quenbrook::Platform

// A small keyframe animator: named states with clips of curves on object properties, events at times, speed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/ui/UiEvent.h"

namespace Quenbrook::Platform {

class GameObject;

struct Keyframe {
    float time = 0;  // seconds from the clip's start
    float value = 0;
};

// Animated properties: "anchoredPosition.x|y", "sizeDelta.x|y", "localScale" (x and y), "localScale.x|y",
// "localEulerZ", "color.r|g|b|a" (every coloured control on the object), "alpha" (its canvas group),
// "active" (>= 0.5 is active). Values between keys are linear; before the first and after the last key
// they hold.
struct AnimationCurve {
    std::string path;  // object below the animator's ("" for its own object), e.g. "Card/Title"
    std::string property;
    std::vector<Keyframe> keys;  // in time order
    float Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    std::function<void(const AnimationEvent&)> callback;  // set by code; may be empty
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
};

class Animator : public Component {
  public:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };

    float speed = 1;           // multiplies game time; 0 pauses
    std::string defaultState;  // played whenever the animator is enabled ("" for none)

    // Raised for every event the playback reaches (after the event's own callback).
    UiEvent<const AnimationEvent&> onEvent;

    void AddState(std::string name, std::shared_ptr<AnimationClip> clip);
    const std::vector<State>& States() const { return states_; }
    // The clips of all states; they may be changed (for example their events replaced).
    std::vector<std::shared_ptr<AnimationClip>> Clips() const;
    bool HasState(const std::string& name) const;

    // Starts `state` at `normalizedTime` (0..1 of its length). An unknown state logs an error.
    void Play(const std::string& state, float normalizedTime = 0);
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    const std::string& CurrentState() const { return current_; }
    float CurrentTime() const { return time_; }

    // Moves the playback by `seconds` of game time (times speed): events, then the pose.
    void Advance(float seconds);

    void OnEnable() override;
    void Update() override;

  private:
    const State* Find(const std::string& name) const;
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void Apply(const AnimationClip& clip, float time);
    void ApplyCurve(const AnimationCurve& curve, float time);

    std::vector<State> states_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    bool atStart_ = false;  // events at the very start are still due
};

}  // namespace Quenbrook::Platform

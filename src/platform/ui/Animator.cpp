// Keyframe playback: events fire once as the play time passes them, looping clips wrap.
#include "platform/ui/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/object/CanvasGroup.h"
#include "platform/object/GameObject.h"
#include "platform/object/IGraphicColor.h"
#include "platform/object/Redraw.h"

namespace Quenbrook::Platform {

// Plays named clips on an object and those below it. Play picks a state, sets the time and poses
// the objects at once, but leaves the events to the next Advance. Advance, called by Update with
// the frame time, moves the time, fires the events passed on the way and then applies the curves
// through Evaluate. Callbacks may start another state in the middle of this, so Advance compares
// current_ with the name it began with before it writes the time and pose.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after the time ends the segment. With keys (1 s, 10) and (3 s, 20),
        // time 1.5 gives 10 + 10 * 0.5 / 2 = 12.5. Two keys at one time make a step: the earlier
        // value holds at that exact time, the later one right after it.
        if (time <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

void Animator::AddState(std::string name, std::shared_ptr<AnimationClip> clip) {
    states_.push_back({std::move(name), std::move(clip)});
}

std::vector<std::shared_ptr<AnimationClip>> Animator::Clips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const State& state : states_) {
        clips.push_back(state.clip);
    }
    return clips;
}

bool Animator::HasState(const std::string& name) const {
    return Find(name) != nullptr;
}

const Animator::State* Animator::Find(const std::string& name) const {
    // The first state wins when names repeat. The pointer goes into states_, so it must not be
    // kept across AddState, which may move the elements.
    for (const State& state : states_) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const State* found = Find(state);
    // A failed Play returns before it changes anything, so whatever was playing goes on.
    if (!found || !found->clip) {
        Log::Error(gameObject().Path() + ": animator has no state \"" + state + "\"");
        return;
    }
    current_ = state;
    // 0.5 of a 2 second clip starts at 1 second; events before that point are not fired in this
    // pass.
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * found->clip->length;
    playing_ = true;
    atStart_ = true;
    Apply(*found->clip, time_);
}

void Animator::OnEnable() {
    if (!defaultState.empty() && HasState(defaultState)) {
        Play(defaultState);
    }
}

void Animator::Update() {
    Advance(float(Time::deltaTime));
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    // Copied: a callback may replace the clip's events (or play another state).
    const std::vector<AnimationEvent> events = clip.events;
    // Events due in the same step fire in list order, not in time order.
    for (const AnimationEvent& event : events) {
        // The start is normally left out, so an event on the border of two steps fires once: at
        // 0.5 it belongs to the step from 0.4 to 0.5, not to the one from 0.5 to 0.6.
        const bool due = (includeFrom ? event.time >= from : event.time > from) && event.time <= to;
        if (!due) {
            continue;
        }
        if (event.callback) {
            event.callback(event);
        }
        onEvent.Invoke(event);
    }
}

void Animator::Advance(float seconds) {
    const State* state = Find(current_);
    if (!playing_ || !state || !state->clip) {
        return;
    }
    const std::shared_ptr<AnimationClip> clip = state->clip;  // kept alive through the callbacks
    // A copy, because a callback that calls Play overwrites current_.
    const std::string playing = current_;
    const float length = clip->length;
    float from = time_;
    // A negative speed holds the time still instead of playing backwards.
    float to = time_ + std::max(0.0f, seconds * speed);
    bool includeFrom = atStart_;
    atStart_ = false;
    // A looping clip of zero length must not enter the loop below, as subtracting 0 would never
    // end it.
    if (clip->loop && length > 0) {
        while (to >= length && playing_ && current_ == playing) {
            // With length 1, time 0.9 and a step of 0.3, this fires the events after 0.9 up to 1,
            // then leaves 0 to 0.2 for the call below. The new round includes its start, so events
            // at 0 fire again. A long step may go round several times.
            FireEvents(*clip, from, length, includeFrom);
            to -= length;
            from = 0;
            includeFrom = true;
        }
    } else if (to >= length) {
        to = length;
        // Cleared before the last events fire, so their callbacks already see IsPlaying as false;
        // the end pose is still applied below.
        playing_ = false;
    }
    if (current_ != playing) {
        return;  // an event started another state
    }
    FireEvents(*clip, from, to, includeFrom);
    if (current_ != playing) {
        // Play has already set the time and pose of the new state, and going on would overwrite
        // them with the old clip's.
        return;
    }
    time_ = to;
    Apply(*clip, time_);
}

void Animator::Apply(const AnimationClip& clip, float time) {
    for (const AnimationCurve& curve : clip.curves) {
        ApplyCurve(curve, time);
    }
    Redraw::Mark();
}

void Animator::ApplyCurve(const AnimationCurve& curve, float time) {
    // The path is looked up anew at each application, so objects may come and go during playback;
    // a curve without its object is skipped.
    GameObject* target = curve.path.empty() ? &gameObject() : gameObject().Find(curve.path);
    if (!target) {
        return;
    }
    const float v = curve.Evaluate(time);
    RectTransform& t = target->Transform();
    const std::string& p = curve.property;
    if (p == "anchoredPosition.x") {
        t.anchoredPosition.x = v;
    } else if (p == "anchoredPosition.y") {
        t.anchoredPosition.y = v;
    } else if (p == "sizeDelta.x") {
        t.sizeDelta.x = v;
    } else if (p == "sizeDelta.y") {
        t.sizeDelta.y = v;
    } else if (p == "localScale") {
        t.localScale.x = t.localScale.y = v;
    } else if (p == "localScale.x") {
        t.localScale.x = v;
    } else if (p == "localScale.y") {
        t.localScale.y = v;
    } else if (p == "localEulerZ") {
        t.localEulerZ = v;
    } else if (p == "active") {
        target->SetActive(v >= 0.5f);
    } else if (p == "alpha") {
        if (auto* group = target->GetComponent<CanvasGroup>()) {
            group->alpha = v;
        }
    } else if (p.rfind("color.", 0) == 0 && p.size() == 7) {
        // Length 7 is "color." plus one channel letter. The whole colour is read and written back,
        // so the other channels keep their values.
        for (IGraphicColor* graphic : target->GetComponents<IGraphicColor>()) {
            Color c = graphic->GetColor();
            float* channel = p[6] == 'r' ? &c.r : p[6] == 'g' ? &c.g : p[6] == 'b' ? &c.b : &c.a;
            *channel = v;
            graphic->SetColor(c);
        }
    }
}

}  // namespace Quenbrook::Platform

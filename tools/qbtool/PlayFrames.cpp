// Leaving out idle frames: what can be due is asked of the routine and tween schedulers, the audio system and
// the components that run each frame; everything else only changes inside the frames that are run.
#include "PlayFrames.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "app/effects/FadeManager.h"
#include "engine/commands/EffectShake.h"
#include "engine/text/TypeWriter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/object/ComponentLife.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Timeline.h"

namespace QbTool {
namespace {

namespace P = Quenbrook::Platform;

constexpr double NEVER = std::numeric_limits<double>::infinity();
// The longest frame run at once; the engine is told to take frames this long whole.
constexpr int64_t MAX_JUMP_FRAMES = 60 * PlayFrames::FRAMES_PER_SECOND;
// Lands at or before the frame where something is due, whatever the rounding of its due time: landing a
// frame early only costs one more step.
constexpr double EARLY = 1e-6;

struct Due {
    bool everyFrame = false;
    double realTime = NEVER;  // on Time::unscaledTime
};

// What one component that runs in the update phase waits for. Components not named here do nothing by
// themselves from frame to frame (particles only move what they draw).
void AddComponent(P::Component& component, Due& due) {
    if (P::ComponentLife::IsGone(component)) {
        return;
    }
    if (P::ComponentLife::IsAwoken(component) &&
        component.enabled != P::ComponentLife::IsEnabledApplied(component)) {
        due.everyFrame = true;  // enabled or disabled through the field: applied at the next update
        return;
    }
    if (!P::ComponentLife::IsEnabledApplied(component)) {
        return;
    }
    if (!P::ComponentLife::IsStarted(component)) {
        due.everyFrame = true;  // starts in the next update phase
        return;
    }
    if (const auto* typeWriter = dynamic_cast<const Quenbrook::Text::TypeWriter*>(&component)) {
        // It steps at the first frame whose whole milliseconds reach the interval since its last step.
        due.realTime =
            std::min(due.realTime, static_cast<double>(typeWriter->curTime + typeWriter->interval) / 1000.0);
    } else if (dynamic_cast<const EffectShake*>(&component) != nullptr ||
               dynamic_cast<const Quenbrook::UI::FadeManager*>(&component) != nullptr) {
        due.everyFrame = true;  // moves by the frame's time and ends after it, while enabled
    } else if (const auto* animator = dynamic_cast<const P::Animator*>(&component)) {
        due.everyFrame = due.everyFrame || animator->IsPlaying();
    } else if (const auto* timeline = dynamic_cast<const P::Timeline*>(&component)) {
        due.everyFrame = due.everyFrame || timeline->IsPlaying();
    } else if (const auto* scroll = dynamic_cast<const P::ScrollRect*>(&component)) {
        due.everyFrame =
            due.everyFrame || (scroll->inertia && (scroll->velocity.x != 0 || scroll->velocity.y != 0));
    }
}

// Every active object's components, without recursion.
void AddComponents(Due& due) {
    std::vector<P::GameObject*> pending = P::SceneLoader::AllRootObjects();
    while (!pending.empty() && !due.everyFrame) {
        P::GameObject* object = pending.back();
        pending.pop_back();
        if (!object->activeSelf()) {
            continue;
        }
        for (int i = 0; i < object->ComponentCount(); ++i) {
            AddComponent(*object->GetComponentAt(i), due);
        }
        for (int i = 0; i < object->ChildCount(); ++i) {
            pending.push_back(object->GetChild(i));
        }
    }
}

// A moment on the game clock as a moment on the real clock.
double GameToReal(double gameSecondsAhead) {
    if (gameSecondsAhead == NEVER || P::Time::timeScale <= 0) {
        return NEVER;
    }
    return P::Time::unscaledTime + std::max(gameSecondsAhead, 0.0) / P::Time::timeScale;
}

P::EngineOptions Options(P::Clock* clock) {
    P::EngineOptions options;
    options.clock = clock;
    // Frames as long as the longest jump are taken whole, not cut to the game's stall limit.
    options.maxDeltaSeconds = 2.0 * MAX_JUMP_FRAMES / PlayFrames::FRAMES_PER_SECOND;
    return options;
}

}  // namespace

PlayFrames::PlayFrames(bool everyFrame) : everyFrame_(everyFrame), engine_(Options(&clock_)) {
    engine_.Init();
}

int64_t PlayFrames::NextDueFrame() const {
    Due due;
    const P::Routines::Due routines = P::Routines::NextDue();
    due.everyFrame = routines.everyFrame;
    AddComponents(due);
    if (due.everyFrame) {
        return frame_ + 1;
    }
    const P::Tween::Due tweens = P::Tween::NextEnd();
    const double now = P::Time::unscaledTime;
    due.realTime = std::min({due.realTime, routines.realTime, GameToReal(routines.gameTime - P::Time::time),
                             now + tweens.realSeconds, GameToReal(tweens.gameSeconds),
                             now + P::AudioSystem::SecondsUntilNextEnd()});
    if (due.realTime == NEVER) {
        return -1;
    }
    const double ahead = std::ceil((due.realTime - now - EARLY) * FRAMES_PER_SECOND);
    return frame_ + static_cast<int64_t>(std::clamp(ahead, 1.0, static_cast<double>(MAX_JUMP_FRAMES)));
}

void PlayFrames::Step() {
    const int64_t next = everyFrame_ ? frame_ + 1 : NextDueFrame();
    if (next < 0) {
        throw std::runtime_error(
            "nothing is left to happen: no typing, wait, tween or sound runs, so the line never completes");
    }
    frame_ = next;
    clock_.Set(Seconds());
    engine_.Step();
}

}  // namespace QbTool

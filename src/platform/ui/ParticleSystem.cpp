// Particle emission and motion, and drawing in world space.
#include "platform/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"

namespace Quenbrook::Platform {

// Spawns particles at a steady rate, moves them in local space and draws each one as a square.
// Update passes the frame time to Simulate, which moves the living particles, drops the expired
// ones and then adds new ones through Emit and Spawn. Draw reads the same list and maps it to
// world space without changing it. Awake has to seed the generator before the first Spawn for the
// effect to follow its seed.
void ParticleSystem::Awake() {
    random_.seed(seed);
}

void ParticleSystem::Start() {
    // In Start, not Awake: code that adds the component sets its fields after Awake has run.
    if (playOnAwake && !playing_) {
        Play();
    }
}

void ParticleSystem::Play() {
    // Calling Play on a running effect keeps its clock and the fraction of a particle still owed.
    if (!playing_) {
        elapsed_ = 0;
        toEmit_ = 0;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
    Redraw::Mark();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Spawn();
    }
}

void ParticleSystem::Spawn() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // With angle 90 and spread 30 the directions run from 75 to 105 degrees.
    const float radians = (angle + (unit(random_) - 0.5f) * spread) * 3.14159265358979323846f / 180.0f;
    Particle p;
    p.position = {(unit(random_) - 0.5f) * shapeSize.x, (unit(random_) - 0.5f) * shapeSize.y};
    p.velocity = {std::cos(radians) * startSpeed, std::sin(radians) * startSpeed};
    // The lower bound keeps Draw from dividing by a zero lifetime.
    p.lifetime = std::max(0.001f, startLifetime);
    p.size = startSize;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) {
        return;
    }
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Expired particles go before emission, so their places under maxParticles are free again in
    // the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        // A one-shot effect emits only for the part of the step inside its duration: at 4.5 of 5
        // seconds, a 1 second step counts as 0.5.
        const float span = looping ? seconds : std::max(0.0f, std::min(seconds, duration - elapsed_));
        toEmit_ += emissionRate * span;
        // The fraction is carried over: 10 per second over 0.25 s gives 2.5, so 2 spawn now and
        // 0.5 waits.
        const int count = int(toEmit_);
        toEmit_ -= float(count);
        Emit(count);
        elapsed_ += seconds;
        if (!looping && elapsed_ >= duration) {
            emitting_ = false;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
    }
    Redraw::Mark();
}

void ParticleSystem::Update() {
    // After Stop without clearing, playing_ is false but the remaining particles still have to
    // move and expire.
    if (playing_ || !particles_.empty()) {
        Simulate(float(Time::deltaTime));
    }
}

void ParticleSystem::Draw(UiDrawContext& context) {
    const Affine2 toWorld = Transform().LocalToWorldMatrix();
    // The square root of the area scale gives one factor for both sides: a 2 by 8 stretch enlarges
    // the squares 4 times.
    const float scale = std::sqrt(std::fabs(toWorld.Determinant()));
    const Color base = DrawColor(context);
    for (const Particle& p : particles_) {
        const float remaining = 1 - p.age / p.lifetime;
        const float fade = std::clamp(remaining * 4, 0.0f, 1.0f);
        const Color tint{base.r * startColor.r, base.g * startColor.g, base.b * startColor.b,
                         base.a * startColor.a * fade};
        const Vector2 centre = toWorld.Apply(p.position);
        const float size = p.size * scale;
        const Rect dest{centre.x - size / 2, centre.y - size / 2, size, size};
        if (sprite) {
            context.renderer.DrawSprite(*sprite, dest, tint);
        } else {
            context.renderer.FillRect(dest, tint);
        }
    }
}

}  // namespace Quenbrook::Platform

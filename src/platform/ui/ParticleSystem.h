// A simple sprite particle effect: emission per second, start speed/size/colour/lifetime, gravity.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace Quenbrook::Platform {

struct Particle {
    Vector2 position;  // in the system's local units, from its pivot
    Vector2 velocity;  // units per second
    float age = 0;
    float lifetime = 1;
    float size = 10;
};

// Particles live in the object's local space and are drawn as its sprite (a square without one),
// fading out over the last quarter of their life. Time is game time (the update phase).
class ParticleSystem : public Graphic {
  public:
    float duration = 5;       // seconds of emission per cycle
    bool looping = true;      // false: emission stops after `duration`
    bool playOnAwake = true;  // starts playing before its first update
    float emissionRate = 10;  // particles per second
    float startSpeed = 100;   // units per second
    float startLifetime = 2;  // seconds
    float startSize = 10;     // units
    Color startColor = Color::White();
    float gravity = 0;        // units per second squared, downwards
    float angle = 90;         // emission direction in degrees (90: up)
    float spread = 0;         // degrees, the whole cone width
    Vector2 shapeSize{0, 0};  // emission area centred on the pivot
    int maxParticles = 1000;
    uint32_t seed = 1;
    std::shared_ptr<Sprite> sprite;

    ParticleSystem() { raycastTarget = false; }

    void Play();
    // Stops emitting; the particles alive go on until they die (or are cleared at once).
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Advances the simulation by `seconds`.
    void Simulate(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void Draw(UiDrawContext& context) override;

  private:
    void Spawn();
    std::vector<Particle> particles_;
    std::mt19937 random_;
    float elapsed_ = 0;
    float toEmit_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace Quenbrook::Platform

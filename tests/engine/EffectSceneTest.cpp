// The weather effects and the shake component on real scene objects.
#include <gtest/gtest.h>

#include "engine/commands/Effect.h"
#include "engine/commands/EffectShake.h"
#include "engine/commands/SceneWeather.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/ParticleSystem.h"

namespace Quenbrook::Testing {
namespace {

using Platform::GameObject;
using Platform::ParticleSystem;

// Puts particle systems and a shake component on real scene objects and drives them by hand. The
// effect calls find a system by the name of its object and keep the emitter they found, so the
// scene, the clock and the kept emitters are reset before each test. The shake gets its frames
// from the test, which advances the time and then calls Update, in that order.
class EffectSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::SceneLoader::Reset();
        Platform::Time::Reset();
        Effect::ResetFinder();
    }
    void TearDown() override { Platform::SceneLoader::Reset(); }

    // The system is stopped here so that playing later can only come from the effect call under
    // test. Each call makes its own holder, and the returned reference is good until the scene is
    // reset.
    ParticleSystem& AddEffect(const std::string& name) {
        GameObject* holder = GameObject::Create("Weather");
        ParticleSystem& system = GameObject::Create(name, holder)->AddComponent<ParticleSystem>();
        system.Stop(true);
        return system;
    }
};

TEST_F(EffectSceneTest, RainTakesItsSettingsOnlyWhenItStarts) {
    ParticleSystem& rain = AddEffect("EffectRain");
    Effect::RainStart(60, 12);
    EXPECT_TRUE(rain.isPlaying());
    EXPECT_FLOAT_EQ(rain.emissionRate, 60);
    EXPECT_FLOAT_EQ(rain.startSpeed, 12);
    // Rain is already playing, so these values are dropped and the rate stays at 60 instead of
    // falling to 5.
    Effect::RainStart(5, 1);
    EXPECT_FLOAT_EQ(rain.emissionRate, 60);
    // Particles must exist before the stop; otherwise the count of 0 below would not show that
    // stopping clears them.
    rain.Simulate(1);
    EXPECT_GT(rain.particleCount(), 0);
    Effect::RainStop();
    EXPECT_FALSE(rain.isPlaying());
    EXPECT_EQ(rain.particleCount(), 0);
}

TEST_F(EffectSceneTest, FireAndSnowStartAndStopByName) {
    ParticleSystem& fire = AddEffect("EffectFire");
    ParticleSystem& snow = AddEffect("EffectSnow");
    Effect::FireStart();
    EXPECT_TRUE(fire.isPlaying());
    EXPECT_FALSE(snow.isPlaying());
    Effect::SnowStart();
    // Fire and snow both play at this point, so one call has to reach both.
    Effect::Stop();
    EXPECT_FALSE(fire.isPlaying());
    EXPECT_FALSE(snow.isPlaying());
}

TEST_F(EffectSceneTest, AnObjectWithoutAParticleSystemIsNoEffect) {
    GameObject::Create("EffectFire");
    EXPECT_EQ(SceneWeather::Find("EffectFire"), nullptr);
    EXPECT_EQ(SceneWeather::Find("EffectSnow"), nullptr);
    Effect::FireStart();  // nothing to start: no failure either
    Effect::Stop();
    // Now two objects are named EffectFire and only the second has a system. Finding it shows that
    // the earlier failed search was not remembered and that the first object does not block the
    // second.
    ParticleSystem& fire = AddEffect("EffectFire");
    EXPECT_NE(SceneWeather::Find("EffectFire"), nullptr);
    Effect::FireStart();
    EXPECT_TRUE(fire.isPlaying());
}

TEST_F(EffectSceneTest, ShakeMovesTheTargetWithinItsRangeAndPutsItBack) {
    GameObject* target = GameObject::Create("Target");
    // A start away from the origin tells putting the target back apart from setting it to zero.
    target->Transform().SetWorldPosition({100, 50});
    EffectShake& shake = GameObject::Create("Shaker")->AddComponent<EffectShake>();
    EXPECT_FALSE(shake.enabled);
    shake.Seed(7);
    int completions = 0;
    shake.Shake(&target->Transform(), 4, 2, 0.1f, [&](void*, const Platform::EventArgs&) { ++completions; });
    bool moved = false;
    // Steps of 0.03 pass the duration of 0.1 on the fourth frame, at 0.12. The limit of 10 ends
    // the loop if the completion never comes.
    for (int frame = 0; frame < 10 && completions == 0; ++frame) {
        Platform::Time::Advance(0.03);
        shake.Update();
        const Platform::Vector2 at = target->Transform().WorldPosition();
        // The Update that completes the shake also puts the target back, so offsets are checked
        // only before it. The extra 0.001 allows for float rounding.
        if (completions == 0) {
            EXPECT_LE(std::abs(at.x - 100), 4.001f);
            EXPECT_LE(std::abs(at.y - 50), 2.001f);
            moved = moved || at.x != 100 || at.y != 50;
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(shake.enabled);
    EXPECT_FLOAT_EQ(target->Transform().WorldPosition().x, 100);
    EXPECT_FLOAT_EQ(target->Transform().WorldPosition().y, 50);
}

// The shake runs over frames: its target may go with its scene meanwhile.
TEST_F(EffectSceneTest, AShakeWhoseTargetIsDestroyedStillEndsOnTime) {
    GameObject* target = GameObject::Create("Target");
    EffectShake& shake = GameObject::Create("Shaker")->AddComponent<EffectShake>();
    int completions = 0;
    shake.Shake(&target->Transform(), 4, 2, 0.1f, [&](void*, const Platform::EventArgs&) { ++completions; });
    Platform::Time::Advance(0.03);
    shake.Update();
    GameObject::Destroy(target);
    GameObject::ProcessDestroys();  // frees it
    for (int frame = 0; frame < 10 && completions == 0; ++frame) {
        Platform::Time::Advance(0.03);
        shake.Update();
    }
    // The completion is still raised once, so whoever waits for the shake is not left waiting.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(shake.enabled);
}

// The emitter found by name is kept by the weather effects; a system destroyed since is no effect.
TEST_F(EffectSceneTest, AnEmitterWhoseSystemIsDestroyedIsNoEffect) {
    AddEffect("EffectSnow");
    WeatherEmitter* snow = SceneWeather::Find("EffectSnow");
    ASSERT_NE(snow, nullptr);
    Platform::SceneLoader::Reset();  // the scene and its objects go
    GameObject::ProcessDestroys();
    EXPECT_FALSE(snow->IsPlaying());
    // The emitter outlives its system, so a kept pointer may still be called; each of these calls
    // must then do nothing.
    snow->Play();
    snow->SetEmissionRate(5);
    snow->StopAndClear();
    EXPECT_FALSE(snow->IsPlaying());
    EXPECT_EQ(SceneWeather::Find("EffectSnow"), nullptr);
}

}  // namespace
}  // namespace Quenbrook::Testing

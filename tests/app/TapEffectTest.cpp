// The touch effect: one canvas per scene, one registration, bursts at the pointer no closer than 75 ms.
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/SceneObjectUtil.h"
#include "app/effects/TapEffect.h"
#include "app/input/InputManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleSystem.h"

namespace Quenbrook::Testing {
namespace {

class TapEffectTest : public AppWorldTest {
  protected:
    void SetUp() override {
        AppWorldTest::SetUp();
        TapEffect::Destory();
        RegisterScene("One", R"({"objects": [{"name": "Root"}]})");
        RegisterScene("Two", R"({"objects": [{"name": "Root"}]})");
        Platform::SceneLoader::LoadSceneImmediate("One");
        InputManager::Initialize();
    }
    void TearDown() override {
        AppWorldTest::TearDown();
        TapEffect::Destory();
    }
    static int Bursts() {
        Platform::GameObject* canvas =
            SceneObjectUtil::Find(Platform::SceneLoader::GetActiveScene(), "TapEffectCanvas");
        int count = 0;
        for (int i = 0; canvas && i < canvas->ChildCount(); ++i) {
            count += canvas->GetChild(i)->IsDestroyed() ? 0 : 1;
        }
        return count;
    }
    static size_t CanvasCount() {
        return SceneObjectUtil::Finds(Platform::SceneLoader::GetActiveScene(), "TapEffectCanvas").size();
    }
};

TEST_F(TapEffectTest, InitializeMakesOneCanvasPerSceneAboveEverything) {
    TapEffect::Initialize();
    TapEffect::Initialize();
    EXPECT_EQ(CanvasCount(), 1u);
    const TapEffect& effect = TapEffect::Instance();
    ASSERT_NE(effect.canvas.Get(), nullptr);
    EXPECT_EQ(effect.canvas.Get()->sortingOrder, 9999);
    EXPECT_EQ(effect.canvas.Get()->referenceResolution.x, 960);
    EXPECT_EQ(effect.diffPos.x, 480);
    EXPECT_EQ(effect.diffPos.y, 270);

    Platform::SceneLoader::LoadSceneImmediate("Two");  // the canvas goes with its scene
    EXPECT_EQ(CanvasCount(), 0u);
    TapEffect::Initialize();
    EXPECT_EQ(CanvasCount(), 1u);
}

TEST_F(TapEffectTest, HeldPointerMakesABurstEvery75MillisecondsAtThePointer) {
    TapEffect::Initialize();
    TapEffect::Initialize();  // registered once, not twice
    Push(Platform::InputEventType::PointerDown, {580, 370});
    Step();
    EXPECT_EQ(Bursts(), 1);
    Platform::GameObject* burst = SceneObjectUtil::Find(Platform::SceneLoader::GetActiveScene(), "TapEffect");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->Transform().anchoredPosition.x, 100);  // relative to the screen centre
    EXPECT_EQ(burst->Transform().anchoredPosition.y, 100);
    EXPECT_TRUE(burst->GetComponent<Platform::ParticleSystem>()->isPlaying());
    Step(3);  // 50 ms later: too soon
    EXPECT_EQ(Bursts(), 1);
    Step(2);  // 83 ms after the first
    EXPECT_EQ(Bursts(), 2);
    Push(Platform::InputEventType::PointerUp, {580, 370});
    Step(60);  // released: no more bursts, and the old ones are gone after their duration
    EXPECT_EQ(Bursts(), 0);
}

TEST_F(TapEffectTest, TapsFasterThan75MillisecondsShowOneEffect) {
    TapEffect::Initialize();
    int taps = 0;
    for (int i = 0; i < 4; ++i) {  // a tap every two frames (33 ms)
        Push(Platform::InputEventType::PointerDown, {100, 100});
        Step();
        Push(Platform::InputEventType::PointerUp, {100, 100});
        Step();
        ++taps;
    }
    EXPECT_EQ(taps, 4);
    EXPECT_EQ(Bursts(), 2);  // at 0 ms and at 100 ms
}

TEST_F(TapEffectTest, TapAfterTheCanvasSceneWentWhileAnotherStaysMakesNoBurstUntilTheNextInitialize) {
    TapEffect::Initialize();
    Platform::SceneLoader::LoadSceneImmediate("Two", Platform::LoadMode::Additive);
    TapEffect::Initialize();  // the canvas of "One" is still loaded: it is kept
    EXPECT_EQ(SceneObjectUtil::Finds("Two", "TapEffectCanvas").size(), 0u);
    Platform::SceneLoader::UnloadScene("One");
    Step();  // the canvas object is released at the end of this frame

    Push(Platform::InputEventType::PointerDown, {580, 370});
    Step(2);
    EXPECT_EQ(SceneObjectUtil::Finds("Two", "TapEffect").size(), 0u);
    Push(Platform::InputEventType::PointerUp, {580, 370});
    Step();

    TapEffect::Initialize();  // the next scene start makes a canvas again, and taps show again
    ASSERT_EQ(SceneObjectUtil::Finds("Two", "TapEffectCanvas").size(), 1u);
    Push(Platform::InputEventType::PointerDown, {580, 370});
    Step();
    EXPECT_EQ(SceneObjectUtil::Finds("Two", "TapEffect").size(), 1u);
}

}  // namespace
}  // namespace Quenbrook::Testing

// The main camera: moving it shifts the whole frame (clips included) the other way.
#include <gtest/gtest.h>

#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiTestSupport.h"

namespace Quenbrook::Platform {
namespace {

constexpr Rgb RED{255, 0, 0};
constexpr Rgb BLACK{0, 0, 0};

class CameraTest : public Testing::ObjectWorldTest {
  protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A red square of 20 x 20 at the canvas centre (480, 270 from the lower-left corner).
    GameObject* Square(GameObject* parent) {
        GameObject* box = GameObject::Create("Square", parent);
        box->Transform().sizeDelta = {20, 20};
        Image& image = box->AddComponent<Image>();
        image.color = {1, 0, 0, 1};
        return box;
    }
    void Draw() { tree.Render(SceneLoader::AllRootObjects()); }
    // Pixel at engine coordinates (x, y up).
    Rgb At(int x, int y) { return offscreen.ReadPixel(x, 539 - y); }

    OffscreenRenderer offscreen{960, 540};
    UiRenderer tree{offscreen};
    GameObject* canvas = nullptr;
};

TEST_F(CameraTest, ACameraAtRestChangesNothing) {
    Square(canvas);
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Draw();
    EXPECT_EQ(At(475, 265), RED);
    EXPECT_EQ(At(485, 275), RED);
    EXPECT_EQ(At(495, 270), BLACK);
}

TEST_F(CameraTest, MovingTheCameraShiftsTheFrameTheOtherWay) {
    Square(canvas);
    Camera& camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    const Vector3 rest = camera.Transform().localPosition();
    camera.Transform().SetLocalPosition({rest.x + 30, rest.y - 10, 0});
    Draw();
    EXPECT_EQ(At(480, 270), BLACK);
    EXPECT_EQ(At(450, 280), RED);  // the square's centre, moved by (-30, +10)
    EXPECT_EQ(At(441, 271), RED);
    EXPECT_EQ(At(459, 289), RED);
    EXPECT_EQ(At(462, 280), BLACK);

    camera.Transform().SetLocalPosition(rest);
    Draw();
    EXPECT_EQ(At(480, 270), RED);
}

TEST_F(CameraTest, ClipsMoveWithTheFrame) {
    // A mask of 10 x 10 at the centre over the 20 x 20 square: only the inner part shows.
    GameObject* mask = GameObject::Create("Mask", canvas);
    mask->Transform().sizeDelta = {10, 10};
    mask->AddComponent<RectMask2D>();
    Square(mask);
    Camera& camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    const Vector3 rest = camera.Transform().localPosition();
    camera.Transform().SetLocalPosition({rest.x - 100, rest.y, 0});
    Draw();
    EXPECT_EQ(At(580, 270), RED);
    EXPECT_EQ(At(588, 270), BLACK);  // inside the square, outside the shifted mask
    EXPECT_EQ(At(480, 270), BLACK);
}

TEST_F(CameraTest, OnlyAnActiveEnabledCameraIsTheMainOne) {
    Square(canvas);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = GameObject::Create("First")->AddComponent<Camera>();
    Camera& second = GameObject::Create("Second")->AddComponent<Camera>();
    first.Transform().SetLocalPosition({580, 270, 0});
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    Draw();
    EXPECT_EQ(At(480, 270), RED);  // the disabled camera's position counts for nothing
    GameObject::DestroyImmediate(&second.gameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace Quenbrook::Platform

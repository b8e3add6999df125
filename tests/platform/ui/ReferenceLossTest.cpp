// Controls whose referenced objects go first: a control keeps working and never reads the freed object.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace Quenbrook::Platform {
namespace {

using Testing::UiWorldTest;

// Builds a control that refers to another object, destroys that object, and then works the control
// to see that it still responds. Each LossCase supplies the two halves: `build` returns the object
// to lose, and `use` runs once it has been freed. The one parameterised test owns the order
// between them. `use` finds its control again by path with Only(). The last test covers the
// pointer's own reference, to an object destroyed in the middle of a press. The class is declared
// ahead because LossCase and the fixture name each other.
class ReferenceLossTest;

// `build` makes the control under the canvas and returns the object it refers to; that object is
// destroyed and freed, then `use` works the control and checks it.
struct LossCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // May return a parent of the objects referred to, so that several references are lost at once,
    // as with the slider's fill and handle.
    std::function<GameObject*(GameObject& canvas)> build;
    std::function<void(ReferenceLossTest& test, GameObject& canvas)> use;
};

// The cases are lambdas outside the class, so what they need from UiWorldTest is made public here,
// by `using` or through a forwarding call.
class ReferenceLossTest : public UiWorldTest, public ::testing::WithParamInterface<LossCase> {
  public:
    using UiWorldTest::MakeBox;
    void Frame() { Step(); }
    void Down(Vector2 at) { PointerDown(at); }
    void Up(Vector2 at) { PointerUp(at); }
    void Move(Vector2 at) { PointerMove(at); }
};

// `path` starts below the canvas and must name an object that exists and has a T. Looking the
// control up afresh means `use` needs no pointer kept from `build`.
template <class T>
T& Only(GameObject& canvas, const char* path) {
    T* found = canvas.Find(path)->GetComponent<T>();
    EXPECT_NE(found, nullptr) << path;
    return *found;
}

TEST_P(ReferenceLossTest, TheControlOutlivesWhatItRefersTo) {
    GameObject* canvas = MakeCanvas();
    GameObject* target = GetParam().build(*canvas);
    // One frame with the reference intact, so the loss hits a control that is already running.
    Step();
    GameObject::Destroy(target);
    Step();  // freed at the end of this frame
    // A whole frame with the object already freed, before `use` touches anything.
    Step();
    GetParam().use(*this, *canvas);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ReferenceLossTest,
    ::testing::Values(
        LossCase{"ButtonTintsAGraphicElsewhere",
                 [](GameObject& canvas) {
                     GameObject* object = ReferenceLossTest::MakeBox("Button", &canvas, {100, 100});
                     object->AddComponent<Image>();
                     // Placed 300 to the side, from 720 to 840, so the frame does not cover the
                     // button's 430 to 530. The button keeps its own Image; only the graphic it
                     // tints goes.
                     GameObject* frame = ReferenceLossTest::MakeBox("Frame", &canvas, {120, 120}, {300, 0});
                     object->AddComponent<Button>().targetGraphic = &frame->AddComponent<Image>();
                     return frame;
                 },
                 [](ReferenceLossTest& test, GameObject& canvas) {
                     int clicks = 0;
                     Only<Button>(canvas, "Button").onClick.AddListener([&] { ++clicks; });
                     test.Down({480, 270});
                     test.Frame();
                     EXPECT_EQ(Only<Button>(canvas, "Button").CurrentState(), SelectionState::Pressed);
                     test.Up({480, 270});
                     test.Frame();
                     EXPECT_EQ(clicks, 1);
                 }},
        LossCase{"SliderFillAndHandle",
                 [](GameObject& canvas) {
                     GameObject* object = ReferenceLossTest::MakeBox("Slider", &canvas, {200, 20});
                     object->AddComponent<Image>();
                     GameObject* area = ReferenceLossTest::MakeBox("Area", object, {200, 20});
                     Slider& slider = object->AddComponent<Slider>();
                     slider.fillRect = ReferenceLossTest::MakeBox("Fill", area, {0, 0});
                     slider.handleRect = ReferenceLossTest::MakeBox("Handle", area, {10, 20});
                     return area;
                 },
                 [](ReferenceLossTest& test, GameObject& canvas) {
                     Slider& slider = Only<Slider>(canvas, "Slider");
                     slider.SetValue(0.5f);
                     EXPECT_FLOAT_EQ(slider.value(), 0.5f);
                     // The slider is 200 wide around 480 and starts at 380, so the press is 50 in
                     // and 50 / 200 = 0.25. Setting 0.5 first makes sure that the press itself
                     // changes the value.
                     test.Down({430, 270});  // measured in the slider's own rect now: a quarter
                     test.Frame();
                     EXPECT_FLOAT_EQ(slider.value(), 0.25f);
                 }},
        LossCase{"ScrollViewContent",
                 [](GameObject& canvas) {
                     GameObject* view = ReferenceLossTest::MakeBox("View", &canvas, {400, 200});
                     view->AddComponent<Image>();
                     GameObject* content = ReferenceLossTest::MakeBox("Content", view, {1200, 200});
                     view->AddComponent<ScrollRect>().content = content;
                     return content;
                 },
                 [](ReferenceLossTest& test, GameObject& canvas) {
                     ScrollRect& scroll = Only<ScrollRect>(canvas, "View");
                     // With 1200 of content in a view of 400 this would scroll to the far end;
                     // without content the position stays at zero.
                     scroll.SetNormalizedPosition({1, 0});
                     EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0, 0}));
                     test.Down({480, 270});
                     // 80 pixels, past the drag threshold of 10, so this is a real drag on a view
                     // with nothing to scroll.
                     test.Move({400, 270});
                     test.Up({400, 270});
                     test.Frame();
                     test.Frame();  // gliding after the drag moves nothing either
                     EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0, 0}));
                 }},
        LossCase{"ScrollViewViewport",
                 [](GameObject& canvas) {
                     GameObject* view = ReferenceLossTest::MakeBox("View", &canvas, {400, 200});
                     GameObject* viewport = ReferenceLossTest::MakeBox("Viewport", view, {400, 200});
                     // A child of the view and not of the viewport, so it survives the viewport.
                     GameObject* content = ReferenceLossTest::MakeBox("Content", view, {1200, 200});
                     ScrollRect& scroll = view->AddComponent<ScrollRect>();
                     scroll.viewport = viewport;
                     scroll.content = content;
                     return viewport;
                 },
                 [](ReferenceLossTest&, GameObject& canvas) {
                     ScrollRect& scroll = Only<ScrollRect>(canvas, "View");
                     EXPECT_EQ(&scroll.Viewport(), canvas.Find("View"));  // back to its own object
                     // The range now comes from the view's own width: 1200 - 400 = 800 to scroll,
                     // so the far end can be reached.
                     scroll.SetHorizontalNormalizedPosition(1);
                     EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1);
                 }},
        LossCase{"InputFieldTextAndPlaceholder",
                 [](GameObject& canvas) {
                     GameObject* object = ReferenceLossTest::MakeBox("Field", &canvas, {300, 40});
                     GameObject* shown = ReferenceLossTest::MakeBox("Shown", object, {300, 40});
                     InputField& field = object->AddComponent<InputField>();
                     field.textComponent =
                         &ReferenceLossTest::MakeBox("Text", shown, {300, 40})->AddComponent<Text>();
                     field.placeholder =
                         &ReferenceLossTest::MakeBox("Hint", shown, {300, 40})->AddComponent<Text>();
                     return shown;
                 },
                 [](ReferenceLossTest&, GameObject& canvas) {
                     InputField& field = Only<InputField>(canvas, "Field");
                     // Filled and then emptied, the two changes at which a placeholder is normally
                     // hidden and shown. The string must be kept by the field, not read back from
                     // the lost text.
                     field.SetText("あいう");
                     EXPECT_EQ(field.text(), "あいう");
                     field.SetText("");
                     EXPECT_EQ(field.text(), "");
                 }},
        LossCase{"DropdownCaption",
                 [](GameObject& canvas) {
                     GameObject* object = ReferenceLossTest::MakeBox("List", &canvas, {200, 40});
                     GameObject* caption = ReferenceLossTest::MakeBox("Caption", object, {200, 40});
                     Dropdown& dropdown = object->AddComponent<Dropdown>();
                     dropdown.captionText = &caption->AddComponent<Text>();
                     dropdown.AddOptions({"c01", "c02"});
                     return caption;
                 },
                 [](ReferenceLossTest&, GameObject& canvas) {
                     Dropdown& dropdown = Only<Dropdown>(canvas, "List");
                     // Index 1 is "c02"; the choice must hold with no caption to write it to, and
                     // it gives ClearOptions() a value to put back to 0.
                     dropdown.SetValue(1);
                     EXPECT_EQ(dropdown.value(), 1);
                     dropdown.ClearOptions();
                     EXPECT_EQ(dropdown.value(), 0);
                 }}),
    [](const ::testing::TestParamInfo<LossCase>& param) { return std::string(param.param.name); });

// A press outlives the pressed object when the object goes while the finger is down (a list rebuilt
// under it): the handlers of the drag that follows see no pressed object.
TEST_F(UiWorldTest, APressedObjectThatGoesIsNoLongerThePointersPress) {
    GameObject* canvas = MakeCanvas();
    GameObject* view = MakeBox("View", canvas, {400, 200});
    view->AddComponent<Image>();
    EventTrigger& drags = view->AddComponent<EventTrigger>();
    GameObject* item = MakeBox("Item", view, {100, 100});
    item->AddComponent<Image>();
    item->AddComponent<Button>();
    std::vector<GameObject*> pressedSeen;
    drags.AddListener(EventTriggerType::Drag,
                      [&](PointerEventData& d) { pressedSeen.push_back(d.pointerPress.Get()); });
    Step();
    PointerDown({480, 270});
    Step();
    GameObject::Destroy(item);
    Step();
    Step();
    // 60 pixels from the press and outside the item's 430 to 530, but still inside the view, which
    // listens for the drag.
    PointerMove({420, 270});
    Step();
    PointerUp({420, 270});
    Step();
    // Stops here when no drag arrived: front() needs an entry, and the view must still get the
    // drag after the item is gone.
    ASSERT_FALSE(pressedSeen.empty());
    EXPECT_EQ(pressedSeen.front(), nullptr);
}

}  // namespace
}  // namespace Quenbrook::Platform

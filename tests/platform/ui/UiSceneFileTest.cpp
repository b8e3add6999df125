// Controls created from scene and template files, and field errors that name file, object and field.
#include <gtest/gtest.h>

#include "platform/scene/SceneFileError.h"
#include "platform/scene/TemplateData.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace Quenbrook::Platform {
namespace {

using Testing::UiWorldTest;

// Builds objects from scene JSON held in the tests and checks both the fields that arrive in the
// controls and the errors for bad ones. Build() parses the text under a fixed file name and
// instantiates it with no parent; ErrorOf() takes the same path and turns a SceneFileError into
// its message. The sprite resolver set in SetUp() knows a single sprite, so a found name can be
// told from an unknown one. UiFieldErrors reuses all of this with one broken component per case.
class UiSceneFileTest : public UiWorldTest {
  protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        // Any name but "button" gives null, which the unknown_sprite case relies on. The lambda
        // holds `this`, so it must not be called after the fixture is gone.
        UiAssets::SetSpriteResolver([this](const std::string& name, const std::string&) {
            return name == "button" ? buttonSprite : nullptr;
        });
    }
    // The file name given here is the one that error messages must repeat.
    GameObject* Build(const std::string& json) {
        return SceneLoader::Instantiate(TemplateData::Parse(json, "ui/test/Dialog"), nullptr);
    }
    std::string ErrorOf(const std::string& json) {
        try {
            Build(json);
        } catch (const SceneFileError& error) {
            return error.what();
        }
        // Matches none of the texts the cases look for, so a file accepted by mistake fails and
        // prints this.
        return "no error";
    }
    // Kept as a member so that the tests can compare a control's sprite with this very object.
    std::shared_ptr<Sprite> buttonSprite =
        Sprite::Create(Texture::Solid(4, 4, 0xFFFFFFFFu, "button"), {1, 1, 1, 1});
};

TEST_F(UiSceneFileTest, BuildsControlsWithTheirFieldsAndReferences) {
    GameObject* top = Build(R"({"objects": [{
        "name": "Canvas",
        "components": [{"type": "Canvas", "sortingOrder": 1000}],
        "children": [
          {"name": "Buttons", "sizeDelta": [360, 60],
           "components": [{"type": "HorizontalLayoutGroup", "spacing": 50, "childAlignment": "LowerCenter"}],
           "children": [
             {"name": "Button01", "sizeDelta": [150, 60],
              "components": [{"type": "Image", "sprite": "button", "imageType": "Sliced"},
                             {"type": "Button", "pressedSprite": "button", "transition": "SpriteSwap"}]}]},
          {"name": "Message", "components": [{"type": "Text", "text": "メッセージ", "fontSize": 24,
                                               "alignment": "UpperCenter", "color": [0, 0, 0, 1]}]},
          {"name": "Volume", "components": [{"type": "Slider", "maxValue": 10, "value": 4,
                                              "fillRect": "Canvas/Message"}]},
          {"name": "Anim", "components": [{"type": "Animator", "defaultState": "run",
            "states": [{"name": "run", "clip": {"length": 1, "loop": true,
              "curves": [{"property": "localEulerZ", "keys": [[0, 0], [1, 360]]}],
              "events": [{"time": 1, "function": "endAnimation"}]}}]}]}
        ]}]})");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetComponent<Canvas>()->sortingOrder, 1000);
    EXPECT_FLOAT_EQ(top->Find("Buttons")->GetComponent<HorizontalLayoutGroup>()->spacing, 50);
    Image* image = top->Find("Buttons/Button01")->GetComponent<Image>();
    EXPECT_EQ(image->sprite, buttonSprite);
    EXPECT_EQ(image->type, ImageType::Sliced);
    Button* button = top->Find("Buttons/Button01")->GetComponent<Button>();
    EXPECT_EQ(button->spriteState.pressedSprite, buttonSprite);
    // The file names no target graphic: the button takes the Image on its own object.
    EXPECT_EQ(button->targetGraphic.Get(), image);
    Text* text = top->Find("Message")->GetComponent<Text>();
    EXPECT_EQ(text->text, "メッセージ");
    EXPECT_EQ(text->alignment, TextAnchor::UpperCenter);
    Slider* slider = top->Find("Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 4);
    // The file gives the reference as a path from the root, "Canvas/Message", and it resolves to
    // the object itself.
    EXPECT_EQ(slider->fillRect.Get(), top->Find("Message"));
    Animator* animator = top->Find("Anim")->GetComponent<Animator>();
    // No frame has run and the test has not asked for playback: naming a defaultState is enough to
    // start it.
    EXPECT_TRUE(animator->IsPlaying());
    // at() throws on a missing clip or event, so a list that did not load fails the test instead
    // of being read out of range.
    EXPECT_EQ(animator->Clips().at(0)->events.at(0).functionName, "endAnimation");
}

struct ErrorCase {
    const char* name;
    const char* component;  // JSON of one component on object "Canvas/Box"
    const char* expected;   // part of the message after "<file>: <object path>: "
};

class UiFieldErrors : public UiSceneFileTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(UiFieldErrors, NameFileObjectAndField) {
    const ErrorCase& c = GetParam();
    // The component goes in as raw text, so it must be one complete JSON object. The tail closes
    // the component list, Box, the children, Canvas, the object list and the file, in that order.
    const std::string json = std::string(R"({"objects": [{"name": "Canvas", "children": [{"name": "Box",
        "components": [)") + c.component +
                             "]}]}]}";
    const std::string message = ErrorOf(json);
    EXPECT_NE(message.find("ui/test/Dialog"), std::string::npos) << message;
    EXPECT_NE(message.find("Canvas/Box"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_TRUE(SceneLoader::GetActiveScene().RootObjects().empty());  // nothing is left behind
}

// Some cases expect the reason as well, others only the field. An error inside nested data is
// reported under the component's own field: a key of [0] has a time but no value, and the message
// says "states: keys".
INSTANTIATE_TEST_SUITE_P(
    Cases, UiFieldErrors,
    ::testing::Values(
        ErrorCase{"unknown_sprite", R"({"type": "Image", "sprite": "nope"})", "sprite: no sprite \"nope\""},
        ErrorCase{"wrong_type", R"({"type": "Text", "fontSize": "big"})", "fontSize"},
        ErrorCase{"bad_enum", R"({"type": "Text", "alignment": "Middle"})", "alignment: expected one of"},
        ErrorCase{"bad_size", R"({"type": "Text", "fontSize": 0})", "fontSize: must be at least 1"},
        ErrorCase{"unknown_font", R"({"type": "Text", "font": "Font"})", "font: no font \"Font\""},
        ErrorCase{"bad_padding", R"({"type": "GridLayoutGroup", "padding": [1, 2]})", "padding"},
        ErrorCase{"missing_state", R"({"type": "Animator", "defaultState": "run"})",
                  "defaultState: no state \"run\""},
        ErrorCase{"bad_keys", R"({"type": "Animator", "states": [{"name": "a", "clip": {"curves":
                                [{"property": "alpha", "keys": [[0]]}]}}]})",
                  "states: keys"},
        ErrorCase{"bad_track", R"({"type": "Timeline", "tracks": [{"kind": "audio"}]})", "tracks: kind"},
        ErrorCase{"bad_reference", R"({"type": "Slider", "fillRect": "Canvas/Missing"})", "fillRect"}),
    [](const ::testing::TestParamInfo<ErrorCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Quenbrook::Platform

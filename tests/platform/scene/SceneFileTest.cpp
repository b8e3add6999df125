// Reading scene and template files: fields, references between objects, and the error for each kind of fault.
#include <gtest/gtest.h>

#include "platform/object/CanvasGroup.h"
#include "platform/object/ObjectTestSupport.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFileError.h"

namespace Quenbrook::Platform {
namespace {

enum class Alignment { Left, Center, Right };

// A component with one field for each kind of value the tests read: number, text, colour, enum,
// list and reference. The initial values are what a field keeps when the file leaves it out.
struct Label : Component {
    int fontSize = 14;
    float lineSpacing = 1;
    std::string text;
    Color color = Color::White();
    Alignment alignment = Alignment::Left;
    std::vector<std::string> tags;
    Ref<GameObject> target;
    Ref<Label> partner;
    std::vector<Ref<GameObject>> items;
};

// Ties the names in the file to the members. Require makes a missing fontSize an error, while the
// other fields are optional. A name that is not asked for here, such as "fontsize", is reported as
// an unknown field, so a new member of Label needs a line here.
void ReadLabel(Label& label, FieldReader& fields) {
    fields.Require("fontSize", label.fontSize);
    fields.Read("lineSpacing", label.lineSpacing);
    fields.Read("text", label.text);
    fields.Read("color", label.color);
    // The table is also the source of the error text: its names are listed in this order, "Left,
    // Center, Right", when the value matches none of them.
    fields.ReadEnum("alignment", label.alignment,
                    {{"Left", Alignment::Left}, {"Center", Alignment::Center}, {"Right", Alignment::Right}});
    fields.Read("tags", label.tags);
    fields.ReadReference("target", label.target);
    fields.ReadReference("partner", label.partner);
    fields.ReadReferenceList("items", label.items);
}

class SceneFileTest : public Testing::ObjectWorldTest {
  protected:
    // googletest creates a new fixture for each test, so the registry starts empty and registering
    // "Label" again does not collide. The built-in components are added for CanvasGroup, which the
    // scene below uses.
    void SetUp() override {
        ObjectWorldTest::SetUp();
        RegisterBuiltinComponents(registry);
        registry.Register<Label>("Label", ReadLabel);
        SceneLoader::SetComponentRegistry(&registry);
    }
    // Parses and builds in one step, so a fault in either stage reaches the caller as an
    // exception. The second argument of Parse is a label, not a file to open: it is the prefix of
    // the error messages.
    static GameObject* Build(const std::string& json) {
        return SceneLoader::Instantiate(TemplateData::Parse(std::string_view(json), "scenes/Title.json"));
    }
    // Turns the outcome into text that can be compared. A build that succeeds gives "no error",
    // which matches none of the expected messages. Exceptions of another type are not caught and
    // fail the test.
    static std::string ErrorOf(const std::string& json) {
        try {
            Build(json);
        } catch (const SceneFileError& e) {
            return e.what();
        }
        return "no error";
    }
    ComponentRegistry registry;
};

TEST_F(SceneFileTest, ObjectFieldsComponentsAndReferencesAreRead) {
    // References are written as paths from the root, with the root's own name first. Text names
    // "Canvas/Other", which is listed after it, so references can be resolved only when the later
    // objects exist too.
    GameObject* canvas = Build(R"({"objects": [{
        "name": "Canvas", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [-10, -20],
        "anchoredPosition": [3, 4], "localScale": [2, 2], "localEulerZ": 15,
        "components": [{"type": "CanvasGroup", "alpha": 0.5, "interactable": false}],
        "children": [
            {"name": "Button", "active": false, "children": [
                {"name": "Text", "components": [{"type": "Label", "fontSize": 30, "lineSpacing": 1.5,
                    "text": "はじめる", "color": "#FF000080", "alignment": "Center", "tags": ["a", "b"],
                    "target": "Canvas/Button", "partner": "Canvas/Other", "items": ["Canvas", "Canvas/Other"]}]}]},
            {"name": "Other", "components": [{"type": "Label", "fontSize": 12, "enabled": false,
                                               "color": [0, 0.5, 1]}]}]}]})");
    ASSERT_NE(canvas, nullptr);
    const RectTransform& t = canvas->Transform();
    EXPECT_EQ(t.anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(t.pivot, (Vector2{0, 1}));
    EXPECT_EQ(t.sizeDelta, (Vector2{-10, -20}));
    EXPECT_EQ(t.anchoredPosition, (Vector2{3, 4}));
    // The file gives two numbers for the scale, and z stays 1.
    EXPECT_EQ(t.localScale, (Vector3{2, 2, 1}));
    EXPECT_EQ(t.localEulerZ, 15);
    EXPECT_FLOAT_EQ(canvas->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(canvas->GetComponent<CanvasGroup>()->interactable);

    // Find takes a path below the object it is called on, so "Canvas" is left out here although
    // the references in the file include it.
    GameObject* button = canvas->Find("Button");
    EXPECT_FALSE(button->activeSelf());
    Label* text = canvas->Find("Button/Text")->GetComponent<Label>();
    Label* other = canvas->Find("Other")->GetComponent<Label>();
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_FLOAT_EQ(text->lineSpacing, 1.5f);
    EXPECT_EQ(text->text, "はじめる");
    // The fourth pair of digits is alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(text->color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(text->alignment, Alignment::Center);
    EXPECT_EQ(text->tags, (std::vector<std::string>{"a", "b"}));
    // Button is inactive and is still found as a target.
    EXPECT_EQ(text->target.Get(), button);
    // The path names an object, but the field holds that object's Label, because partner is a
    // Ref<Label>.
    EXPECT_EQ(text->partner.Get(), other);
    ASSERT_EQ(text->items.size(), 2u);
    EXPECT_EQ(text->items[0].Get(), canvas);
    EXPECT_EQ(text->items[1].Get(), canvas->Find("Other"));
    // ReadLabel never asks for "enabled": it is accepted on a component without the component's
    // own reader naming it.
    EXPECT_FALSE(other->enabled);
    // A colour given as three numbers gets alpha 1.
    EXPECT_EQ(other->color, (Color{0, 0.5f, 1, 1}));
}

// `what` labels the case in the test output, and `message` is the complete expected text: file,
// object path, field and fault, separated by colons. Faults outside any object leave the path out.
struct ErrorCase {
    const char* what;
    const char* json;
    const char* message;
};

TEST_F(SceneFileTest, EachFaultIsReportedWithFileObjectPathAndField) {
    // Two cases sit at number limits. 18446744073709551615 is 2^64 - 1, the largest unsigned
    // 64-bit value, and must not wrap into an int. 1e300 is a valid double but far above the float
    // maximum of about 3.4e38. An object without a name is given by its index among its siblings,
    // so the first child of A is "A/#0", and list entries count from zero as well.
    const ErrorCase cases[] = {
        {"mistyped component field",
         R"({"objects": [{"name": "Canvas", "children": [{"name": "Button", "children": [{"name": "Text",
            "components": [{"type": "Label", "fontSize": "big"}]}]}]}]})",
         "scenes/Title.json: Canvas/Button/Text: fontSize: expected an integer"},
        {"integer above every integer type",
         R"({"objects": [{"name": "A", "components": [{"type": "Label", "fontSize": 18446744073709551615}]}]})",
         "scenes/Title.json: A: fontSize: expected an integer"},
        {"number beyond the float range", R"({"objects": [{"name": "A", "localEulerZ": 1e300}]})",
         "scenes/Title.json: A: localEulerZ: number out of range"},
        {"missing required field", R"({"objects": [{"name": "A", "components": [{"type": "Label"}]}]})",
         "scenes/Title.json: A: fontSize: missing"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Imagee"}]}]})",
         "scenes/Title.json: A: type: unknown component \"Imagee\""},
        {"unknown component field",
         R"({"objects": [{"name": "A", "components": [{"type": "Label", "fontSize": 1, "fontsize": 2}]}]})",
         "scenes/Title.json: A: fontsize: unknown field"},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Label", "fontSize": 1, "target": "A/Gone"}]}]})",
         "scenes/Title.json: A: target: no object \"A/Gone\""},
        {"reference without the component",
         R"({"objects": [{"name": "A", "children": [{"name": "B"}],
            "components": [{"type": "Label", "fontSize": 1, "partner": "A/B"}]}]})",
         "scenes/Title.json: A: partner: object \"A/B\" lacks the component this field needs"},
        {"bad list entry",
         R"({"objects": [{"name": "A", "components": [{"type": "Label", "fontSize": 1, "items": ["A", "X"]}]}]})",
         "scenes/Title.json: A: items[1]: no object \"X\""},
        {"bad enum", R"({"objects": [{"name": "A", "components": [{"type": "Label", "fontSize": 1,
            "alignment": "Middle"}]}]})",
         "scenes/Title.json: A: alignment: expected one of Left, Center, Right, got \"Middle\""},
        {"bad colour", R"({"objects": [{"name": "A", "components": [{"type": "Label", "fontSize": 1,
            "color": "red"}]}]})",
         "scenes/Title.json: A: color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {"bad vector", R"({"objects": [{"name": "A", "anchorMin": [0]}]})",
         "scenes/Title.json: A: anchorMin: expected an array of 2 numbers"},
        {"unknown object field", R"({"objects": [{"name": "A", "colour": 1}]})",
         "scenes/Title.json: A: colour: unknown field"},
        {"object without name", R"({"objects": [{"name": "A", "children": [{"active": true}]}]})",
         "scenes/Title.json: A/#0: name: missing"},
        {"children not a list", R"({"objects": [{"name": "A", "children": {}}]})",
         "scenes/Title.json: A: children: expected an array"},
        {"component without type", R"({"objects": [{"name": "A", "components": [{}]}]})",
         "scenes/Title.json: A: type: missing"},
        {"component not an object", R"({"objects": [{"name": "A", "components": ["Label"]}]})",
         "scenes/Title.json: A: components[0]: expected an object"},
        {"no objects", R"({"things": []})", "scenes/Title.json: objects: missing"},
        {"empty template", R"({"objects": []})",
         "scenes/Title.json: objects: a template needs at least one object"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.json), c.message);
    }
    // Checked once after the loop: the scene is shared by the cases, so a root left by any of them
    // would be counted.
    EXPECT_EQ(SceneLoader::GetActiveScene().RootCount(), 0);  // no half-built object was left behind
}

TEST_F(SceneFileTest, SyntaxErrorNamesTheFileAndLine) {
    try {
        TemplateData::Parse(std::string_view("{\n  \"objects\": [\n    {\"name\": \"A\",,}\n  ]\n}"),
                            "scenes/Bad.json");
        FAIL() << "no error";
    } catch (const SceneFileError& e) {
        // Searching backwards from position 0 can match at the start alone, so this tests the
        // beginning of the message. What follows the line number is left open.
        EXPECT_EQ(std::string(e.what()).rfind("scenes/Bad.json: line 3: ", 0), 0u) << e.what();
    }
}

// Found by fuzzing: a number too large for a double escaped as the JSON library's own exception.
TEST_F(SceneFileTest, NumberTooLargeIsASyntaxErrorNamingTheFileAndLine) {
    try {
        TemplateData::Parse(
            std::string_view("{\"objects\": [\n  {\"name\": \"A\", \"localEulerZ\": 99914e999914}]}"),
            "scenes/Big.json");
        FAIL() << "no error";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("scenes/Big.json: line 2: ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("99914e999914"), std::string::npos) << e.what();
    }
}

TEST_F(SceneFileTest, RegistryRefusesTheSameNameTwice) {
    // SetUp has already registered "Label". This call passes no reading function and is still
    // refused, so the name alone decides.
    EXPECT_THROW(registry.Register<Label>("Label"), std::logic_error);
    EXPECT_TRUE(registry.Contains("CanvasGroup"));
    // The global registry knows the built-in component although this test adds nothing to it.
    EXPECT_TRUE(ComponentRegistry::Global().Contains("CanvasGroup"));
}

}  // namespace
}  // namespace Quenbrook::Platform

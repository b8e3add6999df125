// The expression preview in its development scene: the portrait list from the parts table, the parts code
// typed and drawn, a code that does not fit, and the size steps.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/layer/Character.h"
#include "engine/master/Loader.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "screens/menu/characterhome/CharacterFaceController.h"
#include "screens/menu/home/HubTestSupport.h"

namespace Quenbrook::Testing {
namespace {

// Runs the expression preview in its own scene and checks the drawn figure against the parts
// table. Choosing a portrait or ending the edit of the parts code redraws the figure, and the size
// buttons change its scale and height together. The helpers look the figure up again on each call,
// because a redraw can replace it and a bad code or a reset leaves none.
class CharacterFaceTest : public HubTest {
  protected:
    void SetUp() override {
        HubTest::SetUp();
        Show("CharacterFace");
    }
    static CharacterFaceController& Face() { return ControllerOf<CharacterFaceController>("CharacterFace"); }
    static GameObject* Figure() { return Object("CharacterFace", "MainCanvas/CharacterImage"); }
    static Platform::Dropdown& List() { return *Face().characterList.Get(); }
    static Platform::InputField& Parts() { return *Face().characterParts.Get(); }
    // Gives an empty string whether the figure, the part, its image or its sprite is missing or
    // the image is disabled, so a hidden part looks the same to the tests in each of these cases.
    static std::string PartPicture(const std::string& part) {
        GameObject* object = Figure() ? Figure()->Find(part) : nullptr;
        auto* image = object ? object->GetComponent<Platform::Image>() : nullptr;
        return image && image->enabled && image->sprite ? image->sprite->name : "";
    }
};

TEST_F(CharacterFaceTest, ListsEveryPortraitOfThePartsTableAndShowsTheFirst) {
    const Text::IndexedRows table = Text::Loader::IndexedTab("data", NovelEngine::Character::PARTS_TABLE, 0);
    std::vector<std::string> keys;
    for (const auto& [key, row] : table) {
        keys.push_back(key);
    }
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(List().options, keys);
    EXPECT_EQ(List().value(), 0);
    // Column 4 of a portrait's row holds the parts code that the input field starts with.
    EXPECT_EQ(Parts().text(), (*table.Find(keys[0]))[4]);
    EXPECT_TRUE(Parts().isFocused());
    ASSERT_NE(Figure(), nullptr);
    EXPECT_EQ(Picture(*Figure()->Find("body")), keys[0]);
    EXPECT_FLOAT_EQ(Figure()->Transform().localPosition().y, -180);
}

TEST_F(CharacterFaceTest, ChoosingAPortraitAndTypingACodeRedrawsTheFace) {
    // The list counts from 0, so this picks the fourth portrait, and the table needs at least four
    // rows.
    const int second = 3;
    List().SetValue(second);
    Frames(1);
    const std::string imgCode = List().options[second];
    EXPECT_EQ(Picture(*Figure()->Find("body")), imgCode);
    const auto row = NovelEngine::Character::GetPartsData(imgCode);
    EXPECT_EQ(Parts().text(), row[4]);

    Parts().SetText("2-2-2-1-1");
    // Setting the text is followed by the end-of-edit event, raised by hand because no key is
    // pressed here to finish the input.
    Parts().onEndEdit.Invoke(Parts().text());
    Frames(1);
    EXPECT_EQ(PartPicture("eye"), "eye_02");
    EXPECT_EQ(PartPicture("mouth"), "mouth_02");
    EXPECT_EQ(PartPicture("tear"), "tear_01");
    Parts().SetText("1-1-1-0-0");
    Parts().onEndEdit.Invoke(Parts().text());
    Frames(1);
    EXPECT_EQ(PartPicture("eye"), "eye_01");
    EXPECT_EQ(PartPicture("tear"), "");  // 0 hides the part
    // No object under the ".delete" name may be left on the canvas once the frame after the redraw
    // has run.
    EXPECT_EQ(Object("CharacterFace", "MainCanvas")->Find("CharacterImage.delete"), nullptr);
}

TEST_F(CharacterFaceTest, ACodeThatDoesNotFitLeavesNoFigureAndSaysWhy) {
    // Two numbers instead of the five used in the codes above. The figure drawn when the scene
    // opened goes away as well, so the old face is not left standing beside a wrong code.
    Parts().SetText("1-1");
    Parts().onEndEdit.Invoke(Parts().text());
    Frames(1);
    EXPECT_EQ(Figure(), nullptr);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("not match parts data") != std::string::npos;
    }));
}

TEST_F(CharacterFaceTest, SizeStepsStopAtNothingAndFullSizeAndResetRemovesTheFigure) {
    const float fullScale = Figure()->Transform().localScale.x;
    // Ten steps of 0.1 lead from 1 to 0; the two further taps show that the size stops there.
    for (int i = 0; i < 12; ++i) {
        Tap("CharacterFace", "ToolCanvas/SizeMinus");
    }
    EXPECT_EQ(Face().imageSize, 0.0f);  // ten steps, not eleven
    // Each step down raises the figure by 30, so ten steps make 300 and the position ends at 120.
    // The extra taps must not move it either.
    EXPECT_EQ(Face().imagePos, -180 + 300);
    Tap("CharacterFace", "ToolCanvas/SizePlus");
    Tap("CharacterFace", "ToolCanvas/SizePlus");
    Tap("CharacterFace", "ToolCanvas/SizePlus");
    EXPECT_FLOAT_EQ(Face().imageSize, 0.3f);
    EXPECT_FLOAT_EQ(Figure()->Transform().localScale.x, fullScale * 0.3f);
    // Three steps up from nothing give a size of 0.3 and lower the figure by 3 * 30 = 90, from 120
    // to 30.
    EXPECT_FLOAT_EQ(Figure()->Transform().localPosition().y, 120 - 90);
    // Seven taps are enough to get from 0.3 back to 1, and the other five test the upper stop.
    for (int i = 0; i < 12; ++i) {
        Tap("CharacterFace", "ToolCanvas/SizePlus");
    }
    EXPECT_EQ(Face().imageSize, 1.0f);
    EXPECT_EQ(Face().imagePos, -180);

    // One step down first, so that the reset has a changed size and position to restore.
    Tap("CharacterFace", "ToolCanvas/SizeMinus");
    Tap("CharacterFace", "ToolCanvas/SizeReset");
    EXPECT_EQ(Face().imageSize, 1.0f);
    EXPECT_EQ(Face().imagePos, -180);
    EXPECT_EQ(Figure(), nullptr);
}

}  // namespace
}  // namespace Quenbrook::Testing

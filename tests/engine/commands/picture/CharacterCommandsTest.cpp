// The character commands: fades and cross-fades, the layer records, the undo lines and every play mode.
#include <gmock/gmock.h>

#include "engine/NovelException.h"
#include "engine/commands/picture/PictureFixture.h"
#include "engine/layer/LayerManager.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Line = std::vector<std::string>;

// A script slot n is layer 300 + n, so slot 1 is 301 and slot 2 is 302. A cut-in's script layer
// uses the same range: number 5 lies on 305. During a cross-fade the outgoing portrait waits half
// a step below, at 300.5.
constexpr float SLOT1 = 301;
// Ten frames of 1/32 s. Nine frames give 0.28125 s, still short of the 0.3 s that a fade takes
// when the line names no time.
constexpr double DEFAULT_FADE_END = 0.3125;  // the first frame at or past 0.3 s
constexpr double REWIND_PAUSE = 0.15625;     // the frame at which the 0.1 s pause after a text line ends

// Most tests run a script, step the clock by exact frame counts and compare the layers, their
// records and the undo history. The fields of a show line are slot, picture, size, position code,
// face parts, fade seconds and alpha. Records hold the same fields joined by tabs, where the
// scripts here use '|'.
class CharacterCommandsTest : public PictureFixture {
  protected:
    // The name of the picture a part of the slot-1 portrait shows ("" for none).
    static std::string PartPicture(const std::string& part) {
        // Slot 1 has to hold a layer when this is called, since LayerObject gives null for an
        // absent one. A part that is missing, has no image control or has no sprite reads as "".
        Platform::GameObject* object = LayerObject(SLOT1)->Find(part);
        auto* image = object == nullptr ? nullptr : object->GetComponent<Platform::Image>();
        return image == nullptr || !image->sprite ? "" : image->sprite->name;
    }
    static Platform::Vector3 Position(float index) { return LayerObject(index)->Transform().localPosition(); }
    // The values come in the order of the image controls in the layer: four for a portrait built
    // from the template (body, eyebrow, eye, mouth) and one for a plain picture such as c_0006_01.
    static std::vector<float> Alphas(float index) {
        std::vector<float> alphas;
        for (Platform::Image* image : LayerObject(index)->GetComponentsInChildren<Platform::Image>(true)) {
            alphas.push_back(image->color.a);
        }
        return alphas;
    }
    // Runs the script and expects its line `line` to raise a script-data error with `message`; the
    // lines before it must pass without waiting (the first text line is tapped through).
    void ExpectError(const std::vector<std::string>& lines, const std::string& message) {
        // The failing line may be reached by the start, by the frame that ends a show without a
        // fade, or by the second tap on the text, so all three stand inside the try. An exception
        // of another type is not caught and fails the test by itself.
        try {
            Run(lines);
            Step(FRAME);
            PassText();
            ADD_FAILURE() << "no error: " << lines.back();
        } catch (const NE::ScriptDataException& error) {
            EXPECT_EQ(error.what(), message) << lines.back();
        }
    }
};

// With no portrait in the slot before, the undo line is a hide of the slot. Position code -2
// stands at x = -150, and y = -180 is the height without an adjust row for this size.
TEST_F(CharacterCommandsTest, APortraitInAnEmptySlotFadesInOverThreeTenthsAndRecordsItsLine) {
    Run({"キャラクター表示|1|c_0001_01|1|-2|1-2-1", "NULL"});
    EXPECT_THAT(Indexes(), ElementsAre(SLOT1));
    EXPECT_EQ(Data(SLOT1), "キャラクター表示\t1\tc_0001_01\t1\t-2\t1-2-1");
    EXPECT_EQ(PartPicture("eye"), "eye_02");
    EXPECT_FLOAT_EQ(Position(SLOT1).x, -150);
    EXPECT_FLOAT_EQ(Position(SLOT1).y, -180);
    // Checked before any frame has passed: body and face parts start invisible together.
    EXPECT_THAT(Alphas(SLOT1), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(UndoOf(0), ElementsAre(Line{"キャラクター非表示", "1"}));
    Step(0.15625);
    EXPECT_TRUE(Running());
    for (float alpha : Alphas(SLOT1)) {
        // 0.15625 s of 0.3 s is 0.5208 of the fade, hence 0.52 with a small tolerance.
        EXPECT_NEAR(alpha, 0.52f, 0.01f);
    }
    Step(DEFAULT_FADE_END - 0.15625);
    EXPECT_FALSE(Running());
    EXPECT_THAT(Alphas(SLOT1), ElementsAre(1, 1, 1, 1));
    EXPECT_THAT(Take(), ElementsAre("exec 0 キャラクター表示", "exec 1 NULL", "complete"));
}

// The old portrait moves down to 300.5 with its record and fades out, while the new one takes the
// slot's own index and starts at half alpha instead of 0.
TEST_F(CharacterCommandsTest, AnotherPortraitCrossFadesFromHalfVisibleOverTheOldOne) {
    Run({"キャラクター表示|1|c_0006_01|1|0||0.5", "キャラクター表示|1|c_0001_01|2|0||1|0.7", "NULL"});
    // Ends the first line's 0.5 s fade exactly on a frame, and the second line starts in that same
    // frame.
    Step(0.5);
    ASSERT_THAT(Indexes(), ElementsAre(300.5f, SLOT1));
    EXPECT_EQ(Data(300.5f), "キャラクター表示\t1\tc_0006_01\t1\t0\t\t0.5");
    // The undo line repeats the old portrait's record field for field, including its fade time.
    EXPECT_THAT(UndoOf(1), ElementsAre(Line{"キャラクター表示", "1", "c_0006_01", "1", "0", "", "0.5"}));
    Step(0.5);
    EXPECT_FLOAT_EQ(Alpha(300.5f), 0.5f);
    // Halfway through the 1 s fade the old portrait has gone from 1 to 0.5 and the new one from
    // 0.5 to 0.75. The 0.7 at the end of the line does not change where the fade ends.
    EXPECT_THAT(Alphas(SLOT1), ElementsAre(0.75f, 0.75f, 0.75f, 0.75f));
    EXPECT_FLOAT_EQ(Position(SLOT1).y, -150);  // the adjust row of size 2
    Step(0.5);
    EXPECT_THAT(Indexes(), ElementsAre(SLOT1));
    EXPECT_THAT(Alphas(SLOT1), ElementsAre(1, 1, 1, 1));
    EXPECT_EQ(PartPicture("body"), "c_0001_01");
    EXPECT_EQ(PartPicture("mouth"), "mouth_01");  // the default parts
    EXPECT_EQ(Take().back(), "complete");
}

// When only position or face parts differ, the 5 s in the line do not count. Both layers still
// exist right after the start, and the next frame removes the old one and completes the line.
TEST_F(CharacterCommandsTest, TheSameImageAndSizeSwapsWithinAFrameAndStillCompletesThroughTheTween) {
    Run({"キャラクター表示|1|c_0001_01|1|0|1-1-1|0.25", "キャラクター表示|1|c_0001_01|1|3|1-2-2|5", "NULL"});
    Step(0.25);
    EXPECT_TRUE(Running());
    EXPECT_THAT(Indexes(), ElementsAre(300.5f, SLOT1));
    // Empties the log of the first two lines, so the check after the next frame sees just what
    // that frame caused.
    Take();
    Step(FRAME);
    EXPECT_THAT(Take(), ElementsAre("exec 2 NULL", "complete"));
    EXPECT_THAT(Indexes(), ElementsAre(SLOT1));
    EXPECT_EQ(PartPicture("mouth"), "mouth_02");
    EXPECT_EQ(PartPicture("eye"), "eye_02");
    EXPECT_THAT(Alphas(SLOT1), ElementsAre(1, 1, 1, 1));
}

// Taps come before the first frame, at half of the first fade and right after the hide has
// started. None of them shortens a fade or is kept for later. The hide names no time and so takes
// the default 0.3 s.
TEST_F(CharacterCommandsTest, ATapDuringAFadeChangesNothingAndTheLineGoesOnWhenItEnds) {
    Run({"キャラクター表示|1|c_0001_01|1|0||0.5", "キャラクター非表示|1", "NULL"});
    Tap();
    Step(0.25);
    Tap();
    EXPECT_FLOAT_EQ(Alpha(SLOT1), 0.5f);
    Step(0.25);
    EXPECT_THAT(Take(), ElementsAre("exec 0 キャラクター表示", "exec 1 キャラクター非表示"));
    Tap();
    Step(DEFAULT_FADE_END);
    EXPECT_THAT(Take(), ElementsAre("exec 2 NULL", "complete"));
    EXPECT_THAT(Indexes(), IsEmpty());
}

// One line names a picture that has no archive, the other gives two face parts where the table
// lists three. Both must fail before the portrait already in the slot, its record or its alpha is
// touched.
TEST_F(CharacterCommandsTest, AFailedShowLeavesTheSlotAsItWas) {
    for (const std::string line :
         {"キャラクター表示|1|c_0099_01|1|0||0.3", "キャラクター表示|1|c_0001_01|1|0|1-1"}) {
        Run({"キャラクター表示|1|c_0006_01|1|0||0", "テキスト|s|a|a|a", line});
        // This frame ends the show without a fade and brings up the text. The first tap shows the
        // text whole and the second runs the failing line, so the exception comes out of that
        // second tap.
        Step(FRAME);
        Tap();
        EXPECT_ANY_THROW(Tap()) << line;
        EXPECT_THAT(Indexes(), ElementsAre(SLOT1)) << line;
        EXPECT_EQ(Data(SLOT1), "キャラクター表示\t1\tc_0006_01\t1\t0\t\t0") << line;
        EXPECT_EQ(PartPicture(""), "");
        EXPECT_EQ(FirstImage(SLOT1)->sprite->name, "c_0006_01") << line;
        EXPECT_FLOAT_EQ(Alpha(SLOT1), 1) << line;
        // The script position stays on the line that failed, the third one, counted from 0.
        EXPECT_EQ(Ctx().currentLine, 2) << line;
    }
}

TEST_F(CharacterCommandsTest, ParametersAreChecked) {
    // Each line is the only one of its script and runs on an empty stage. The seventh field of a
    // show must be a number even though its value has no effect, the hide time must be a whole
    // number, and an update needs a portrait in its slot.
    const std::pair<std::string, std::string> cases[] = {
        {"キャラクター表示|1|c_0001_01|1", "invalid parameters : キャラクター表示\t1\tc_0001_01\t1"},
        {"キャラクター表示|1|c_0001_01|1|0||0.3|x", "invalid number. value=x"},
        {"キャラクター表示|x|c_0001_01|1|0", "invalid number. value=x"},
        {"キャラクター表示|1|c_0001_01|1|7", "invalid position code. value=7"},
        {"キャラクター表示|1|c_0001_01|9|0", "invalid size. value=9"},
        {"キャラクター表示|1|c_0001_01|1|0|1-1", "not match parts data. master=eyebrow/eye/mouth,parts=1-1"},
        {"キャラクター非表示|1|1|1", "invalid parameters : キャラクター非表示\t1\t1\t1"},
        {"キャラクター非表示", "invalid parameters : キャラクター非表示"},
        {"キャラクター非表示|1|0.5", "invalid number. value=0.5"},
        {"キャラクター更新", "invalid parameters : キャラクター更新"},
        {"キャラクター更新|1|1/0.5/1", "not found layer. index=301"},
    };
    for (const auto& [line, message] : cases) {
        ExpectLineError(line, message);
    }
}

TEST_F(CharacterCommandsTest, UpdateEffectsAreChecked) {
    // An effect begins with its kind: 1/alpha/seconds fades, 2/x/y/seconds moves to coordinates
    // (MOVE) and 3/code/seconds moves to a position code (MOVE2). A kind may appear once in a
    // line, and the two moves exclude each other in either order.
    const std::pair<std::string, std::string> cases[] = {
        {"1/0.5/1|1/1/1", "already effect values. 1/1/1"},
        {"2/0/0/1|3/1/1", "don't use MOVE with MOVE2"},
        {"3/2/1|2/0/0/1", "don't use MOVE with MOVE2"},
        {"2/0/0", "invalid effect values. 2/0/0"},
        {"1/0.5", "invalid effect values. 1/0.5"},
        {"3/8/1", "invalid position code. value=8"},
        {"1/x/1", "invalid number. value=x"},
        {"/1/1", "invalid number. value="},
    };
    for (const auto& [effects, message] : cases) {
        ExpectError(
            {"キャラクター表示|1|c_0006_01|1|0||0", "テキスト|s|a|a|a", "キャラクター更新|1|" + effects},
            message);
        // Several cases start with a valid effect, for example 1/0.5/1 before a second fade. The
        // error must still leave no effect record behind, so the line is not half recorded.
        EXPECT_EQ(Effect(SLOT1), "") << effects;
        EXPECT_FLOAT_EQ(Alpha(SLOT1), 1) << effects;
    }
}

// After one frame the show is done and the hide has begun, so 1 s of its 2 s leaves alpha 0.5. The
// undo line is the show record of the hidden portrait.
TEST_F(CharacterCommandsTest, HidingFadesOverWholeSecondsThenRemovesTheLayerAndRecordsTheShow) {
    Run({"キャラクター表示|2|c_0006_01|1|0||0", "キャラクター非表示|2|2", "NULL"});
    Step(FRAME);
    EXPECT_THAT(UndoOf(1), ElementsAre(Line{"キャラクター表示", "2", "c_0006_01", "1", "0", "", "0"}));
    Step(1.0);
    EXPECT_FLOAT_EQ(Alpha(302), 0.5f);
    Step(1.0);
    EXPECT_THAT(Indexes(), IsEmpty());
    EXPECT_EQ(Take().back(), "complete");
}

// With no portrait there is nothing to bring back, so the history stays empty, and the line must
// still complete and not hold up the script.
TEST_F(CharacterCommandsTest, HidingAnEmptySlotRecordsNothing) {
    Run({"キャラクター非表示|4", "NULL"});
    EXPECT_TRUE(Ctx().history.Empty());
    Step(DEFAULT_FADE_END);
    EXPECT_EQ(Take().back(), "complete");
}

// Slot 0 stands for every portrait at once. The cut-in on 305 lies in the same index range, so the
// hide has to tell layers by their kind and not by index alone.
TEST_F(CharacterCommandsTest, HidingSlotZeroFadesEveryPortraitAndRecordsEachShowLowestFirst) {
    Run({"キャラクター表示|1|c_0006_01|1|-3||0", "キャラクター表示|4|c_0001_01|1|3||0",
         "カットイン表示|5|01|0|0|0", "キャラクター非表示|0|1", "NULL"});
    Step(FRAME * 3);  // each show without a fade ends in the next frame
    ASSERT_THAT(Indexes(), ElementsAre(SLOT1, 304.0f, 305.0f));
    // Newest first: a rewind brings back the highest layer first.
    EXPECT_THAT(UndoOf(3), ElementsAre(Line{"キャラクター表示", "4", "c_0001_01", "1", "3", "", "0"},
                                       Line{"キャラクター表示", "1", "c_0006_01", "1", "-3", "", "0"}));
    Step(0.5);
    EXPECT_FLOAT_EQ(Alpha(SLOT1), 0.5f);
    EXPECT_THAT(Alphas(304), ElementsAre(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(Alpha(305), 1);
    Step(0.5);
    EXPECT_THAT(Indexes(), ElementsAre(305.0f));  // the cut-in is not a portrait
}

// The undo of a hide is built from the show record, so a portrait without one cannot be brought
// back. That is logged, and the line goes on without an exception.
TEST_F(CharacterCommandsTest, APortraitLayerWithoutARecordIsLoggedAndLeftOutOfTheUndo) {
    Start({"キャラクター非表示|0"});
    // Makes a portrait layer directly, without a show line, so it has an image but no record.
    // Start leaves the script unplayed, which gives room to do this before Play.
    NE::LayerManager::Get<Platform::Image>(NE::LayerItem::CHARACTER, 307);
    LogCapture capture;
    NovelManager::Play();
    EXPECT_TRUE(capture.Contains("character layer dont have data. layer=307"));
    EXPECT_TRUE(Ctx().history.Empty());
}

// The scripted 0.3 s is ignored for display, so full alpha is reached before any frame has passed.
// The record still keeps 0.3.
TEST_F(CharacterCommandsTest, ForwardShowsAndRemovesAtOnce) {
    Start({"キャラクター表示|1|c_0001_01|1|0||0.3", "テキスト|s|a|a|a", "キャラクター非表示|1",
           "テキスト|s|b|b|b"});
    Ctx().AddReadLine(1);
    Ctx().AddReadLine(3);
    NovelManager::ForwardStart();
    EXPECT_FALSE(Running());
    EXPECT_THAT(Alphas(SLOT1), ElementsAre(1, 1, 1, 1));
    EXPECT_EQ(Data(SLOT1), "キャラクター表示\t1\tc_0001_01\t1\t0\t\t0.3");
    // Four frames are less than the default 0.3 s hide, so the slot can be empty only if the hide
    // did not fade.
    Step(0.125);
    EXPECT_THAT(Indexes(), IsEmpty());
    EXPECT_THAT(Take(), ElementsAre("exec 0 キャラクター表示", "exec 1 テキスト", "exec 2 キャラクター非表示",
                                    "exec 3 テキスト"));
}

// Skip play works on records alone: it keeps the index, position, alpha and lines of a portrait
// without loading its picture. Slot 3 is shown and hidden again on the way, so it leaves no layer.
TEST_F(CharacterCommandsTest, SkipRecordsAnEmptyLayerWhereThePortraitWillStand) {
    Start({"キャラクター表示|1|c_0001_01|1|-2|1-1-1", "キャラクター更新|1|3/2/1|1/0.4/1",
           "キャラクター表示|3|c_0006_01|1|0", "キャラクター非表示|3", "NULL"});
    NovelManager::Skip(4);
    ASSERT_THAT(Indexes(), ElementsAre(SLOT1));
    EXPECT_EQ(FirstImage(SLOT1)->sprite, nullptr);  // nothing loaded
    EXPECT_EQ(LayerObject(SLOT1)->Find("eye"), nullptr);
    EXPECT_EQ(Data(SLOT1), "キャラクター表示\t1\tc_0001_01\t1\t2\t1-1-1");  // the MOVE2 target recorded
    EXPECT_EQ(Effect(SLOT1), "キャラクター更新\t1\t3/2/1\t1/0.4/1");
    // The undo line of the update reads where the portrait would have stood.
    EXPECT_THAT(UndoOf(1), ElementsAre(Line{"キャラクター更新", "1", "2/-150/-180/1", "1/1/1"}));
    EXPECT_FLOAT_EQ(Position(SLOT1).x, 150);
    EXPECT_FLOAT_EQ(Alpha(SLOT1), 0.4f);
    EXPECT_FALSE(Running());
}

TEST_F(CharacterCommandsTest, RewindBringsBackTheOldPortraitsAtOnce) {
    Run({"キャラクター表示|1|c_0006_01|1|0||0", "キャラクター表示|2|c_0001_01|1|2||0", "テキスト|s|a|a|a",
         "キャラクター非表示|0", "キャラクター表示|1|c_0001_01|1|-1||0", "テキスト|s|b|b|b"});
    Step(FRAME * 2);
    PassText();
    Step(0.5);
    ASSERT_THAT(Indexes(), ElementsAre(SLOT1));
    Tap();  // the text of line 5 shown whole
    Take();
    NovelManager::RewindStart();  // the text of line 5 again
    EXPECT_THAT(Take(), ElementsAre("exec 5 テキスト"));
    Step(REWIND_PAUSE);
    // The undo of line 4 (a hide of the slot) and those of line 3 (slot 2, then slot 1), at once.
    EXPECT_THAT(Take(), ElementsAre("exec 4 キャラクター非表示", "exec 3 キャラクター表示",
                                    "exec 3 キャラクター表示", "exec 2 テキスト"));
    EXPECT_THAT(Indexes(), ElementsAre(SLOT1, 302.0f));
    EXPECT_THAT(Alphas(302), ElementsAre(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(Alpha(SLOT1), 1);
    EXPECT_EQ(Data(SLOT1), "キャラクター表示\t1\tc_0006_01\t1\t0\t\t0");
}

// The two effects run side by side from the same frame, and the line lasts as long as the longer
// one. The undo line holds the values from before the update: alpha 1 and the point 0/-180.
TEST_F(CharacterCommandsTest, UpdateFadesAndMovesAndCompletesWhenTheLongerEnds) {
    Run({"キャラクター表示|1|c_0001_01|1|0||0", "キャラクター更新|1|1/0.2/0.5|2/-120/-170/1", "NULL"});
    Step(FRAME);
    EXPECT_EQ(Effect(SLOT1), "キャラクター更新\t1\t1/0.2/0.5\t2/-120/-170/1");
    EXPECT_THAT(UndoOf(1), ElementsAre(Line{"キャラクター更新", "1", "1/1/0.5", "2/0/-180/1"}));
    Step(0.5);
    // After 0.5 s the fade is done but the 1 s move is halfway: x from 0 to -60 and y from -180 to
    // -175. The line therefore still runs.
    EXPECT_THAT(Alphas(SLOT1), ElementsAre(0.2f, 0.2f, 0.2f, 0.2f));
    EXPECT_FLOAT_EQ(Position(SLOT1).x, -60);
    EXPECT_FLOAT_EQ(Position(SLOT1).y, -175);
    EXPECT_TRUE(Running());
    Step(0.5);
    EXPECT_FALSE(Running());
    EXPECT_FLOAT_EQ(Position(SLOT1).x, -120);
    EXPECT_FLOAT_EQ(Position(SLOT1).y, -170);
}

// The fade is written second but ends first, at 0.5 s of the 1 s move. In auto play that is enough
// to go on to the next line, where normal play waits for the move as well.
TEST_F(CharacterCommandsTest, InAutoPlayAnUpdateCompletesWhenItsFirstTweenEnds) {
    Start({"キャラクター表示|1|c_0001_01|1|0||0", "キャラクター更新|1|3/2/1|1/0/0.5", "NULL"});
    NovelManager::AutoStart();
    Step(FRAME);
    Take();
    Step(0.5);
    EXPECT_THAT(Take(), ElementsAre("exec 2 NULL", "complete"));
    Step(0.5);  // the move still plays to its end
    EXPECT_FLOAT_EQ(Position(SLOT1).x, 150);
}

// Kind 9 is not an error: the line is recorded and starts no tween. No frame is stepped after the
// taps, so the next line must have been reached within the second tap.
TEST_F(CharacterCommandsTest, AnUpdateWithoutAKnownEffectCompletesAtOnce) {
    Run({"キャラクター表示|1|c_0006_01|1|0||0", "テキスト|s|a|a|a", "キャラクター更新|1|9/1/1", "NULL"});
    Step(FRAME);
    Take();
    PassText();
    EXPECT_THAT(Take(),
                ElementsAre("autosave 1", "pause 1", "exec 2 キャラクター更新", "exec 3 NULL", "complete"));
    EXPECT_EQ(Effect(SLOT1), "キャラクター更新\t1\t9/1/1");
}

// The position field of the record changes from 0 to -4 as soon as the move starts, so a portrait
// rebuilt from its record stands where the move leads. The undo uses coordinates and brings it
// back to 0/-180.
TEST_F(CharacterCommandsTest, AMove2WritesItsTargetIntoTheShowRecordOfTheSlot) {
    Run({"キャラクター表示|1|c_0006_01|1|0||0|1", "キャラクター更新|1|3/-4/0.5", "NULL"});
    Step(FRAME);
    EXPECT_EQ(Data(SLOT1), "キャラクター表示\t1\tc_0006_01\t1\t-4\t\t0");  // the unused alpha dropped
    EXPECT_THAT(UndoOf(1), ElementsAre(Line{"キャラクター更新", "1", "2/0/-180/0.5"}));
    Step(0.5 + FRAME);
    EXPECT_FLOAT_EQ(Position(SLOT1).x, -250);
}

// The undo line keeps its 1 s in the record, but rewind plays it in 0.2 s. After 0.125 s the
// portrait is still between 200 and 0, and the next steps take it past 0.2 s.
TEST_F(CharacterCommandsTest, RewindingAnUpdateReturnsThePortraitFiveTimesFaster) {
    Run({"キャラクター表示|1|c_0001_01|1|0||0", "テキスト|s|a|a|a", "キャラクター更新|1|1/0.5/1|3/3/1",
         "テキスト|s|b|b|b"});
    Step(FRAME);
    PassText();
    Step(1.0);
    ASSERT_FLOAT_EQ(Position(SLOT1).x, 200);
    Tap();
    NovelManager::RewindStart();
    Step(REWIND_PAUSE);  // the text of line 3 again, then the undo of line 2 starts
    EXPECT_EQ(Effect(SLOT1), "キャラクター更新\t1\t1/1/1\t2/0/-180/1");
    Step(0.125);
    EXPECT_LT(Position(SLOT1).x, 200);
    EXPECT_GT(Position(SLOT1).x, 0);
    Step(0.1);
    EXPECT_FLOAT_EQ(Position(SLOT1).x, 0);
    EXPECT_THAT(Alphas(SLOT1), ElementsAre(1, 1, 1, 1));
}

}  // namespace
}  // namespace Quenbrook::Testing

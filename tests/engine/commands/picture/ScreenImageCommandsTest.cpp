// The background, still, cut-in and sheet commands: fades, the layer records, the undo lines, every play
// mode and the still's entry in the gallery.
#include <gmock/gmock.h>

#include "data/GlobalData.h"
#include "engine/NovelException.h"
#include "engine/commands/picture/PictureFixture.h"
#include "engine/layer/LayerManager.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Line = std::vector<std::string>;

// The background in use has this index, and the one it replaces waits below it at index 0 until
// the change is over.
constexpr float BACKGROUND = NE::Layer::BACKGROUND;
constexpr float STEEL = NE::Layer::STEEL;
// Script layer 9. Sheets, cut-ins and portraits all count from 300.
constexpr float SHEET9 = 309;
constexpr double REWIND_PAUSE = 0.15625;  // the frame at which the 0.1 s pause after a text line ends

class ScreenImageCommandsTest : public PictureFixture {
  protected:
    // "" means either no layer or a layer without a picture. Tests of skip play therefore check
    // the indexes too.
    static std::string Picture(float index) {
        Platform::Image* image = FirstImage(index);
        return image == nullptr || !image->sprite ? "" : image->sprite->name;
    }
    // The layer must exist, since the image is used without a null check.
    static Platform::Color Colour(float index) { return FirstImage(index)->color; }
    // Reads the global data in memory, not the saved copy. A character without an entry has no
    // stills seen.
    std::vector<std::string> SeenStills(int charId) {
        const NE::Data::CharacterGlobalData* character = saves.global.character.Find(charId);
        return character == nullptr ? std::vector<std::string>{} : character->steelId;
    }
};

// Unlike a portrait, the old background does not fade: it stays at full alpha underneath, so the
// screen does not darken in the middle of the change.
TEST_F(ScreenImageCommandsTest, ABackgroundFadesInOverTheOldOneWhichGoesWhenTheFadeEnds) {
    Run({"背景表示|1|0", "背景表示|2|1", "NULL"});
    EXPECT_FLOAT_EQ(Alpha(BACKGROUND), 1);  // no fade: at full alpha at once
    // The first background has nothing before it, so its undo is a hide in 0 s. The second one's
    // undo shows b01 again from its record.
    EXPECT_THAT(UndoOf(0), ElementsAre(Line{"背景非表示", "0"}));
    // The first line completes in this frame and the second starts in it, so its 1 s fade counts
    // from here.
    Step(FRAME);
    ASSERT_THAT(Indexes(), ElementsAre(0.0f, BACKGROUND));
    EXPECT_EQ(Picture(0), "b01");
    EXPECT_EQ(Picture(BACKGROUND), "b02");
    EXPECT_EQ(Data(BACKGROUND), "背景表示\t2\t1");
    EXPECT_THAT(UndoOf(1), ElementsAre(Line{"背景表示", "1", "0"}));
    Step(0.5);
    EXPECT_FLOAT_EQ(Alpha(0), 1);
    EXPECT_FLOAT_EQ(Alpha(BACKGROUND), 0.5f);
    Step(0.5);
    EXPECT_THAT(Indexes(), ElementsAre(BACKGROUND));
    EXPECT_FLOAT_EQ(Alpha(BACKGROUND), 1);
    EXPECT_EQ(Take().back(), "complete");
}

// The new picture is at full alpha as soon as its line starts, yet the old layer goes only with
// the frame after, in which the line completes.
TEST_F(ScreenImageCommandsTest, ABackgroundWithoutAFadeReplacesTheOldOneAtTheEndOfTheFrame) {
    Run({"背景表示|1|0", "背景表示|2|0", "NULL"});
    Step(FRAME);
    EXPECT_THAT(Indexes(), ElementsAre(0.0f, BACKGROUND));
    EXPECT_FLOAT_EQ(Alpha(BACKGROUND), 1);
    Step(FRAME);
    EXPECT_THAT(Indexes(), ElementsAre(BACKGROUND));
    EXPECT_EQ(Take().back(), "complete");
}

TEST_F(ScreenImageCommandsTest, HidingFadesTheBackgroundOutAndIsUndoneByAShowWithoutFade) {
    Run({"背景表示|2|0", "背景非表示|1", "NULL"});
    Step(FRAME);
    EXPECT_THAT(UndoOf(1), ElementsAre(Line{"背景表示", "2", "0"}));
    Step(0.5);
    EXPECT_FLOAT_EQ(Alpha(BACKGROUND), 0.5f);
    Step(0.5);
    EXPECT_THAT(Indexes(), IsEmpty());
    // Unlike the hide of an empty portrait slot, this one still pushes an undo line, a hide in 0
    // s. It completes without a single frame being stepped.
    Run({"背景非表示|1", "NULL"});  // nothing shown: done at once
    EXPECT_THAT(UndoOf(0), ElementsAre(Line{"背景非表示", "0"}));
    EXPECT_EQ(Take().back(), "complete");
}

// The first tap falls in the middle of the background's fade, the second right at the start of the
// still's. Both fades still take their full second.
TEST_F(ScreenImageCommandsTest, ATapDuringAFadeDoesNotShortenIt) {
    Run({"背景表示|1|1", "スチル表示|1|01_01|1", "NULL"});
    Step(0.5);
    Tap();
    EXPECT_FLOAT_EQ(Alpha(BACKGROUND), 0.5f);
    Step(0.5);
    Tap();
    Step(0.5);
    EXPECT_FLOAT_EQ(Alpha(STEEL), 0.5f);
    Step(0.5);
    // Neither line waited for another tap.
    EXPECT_THAT(Take(), ElementsAre("exec 0 背景表示", "exec 1 スチル表示", "exec 2 NULL", "complete"));
}

// The still is entered when its line starts, before any frame of the fade, and the global data is
// saved in the same step.
TEST_F(ScreenImageCommandsTest, AStillShownInNormalPlayIsSeenInTheGalleryAndSavedAtOnce) {
    Run({"スチル表示|1|01_01|0.5", "スチル非表示|0.5", "NULL"});
    EXPECT_EQ(Picture(STEEL), "st_001_01_01");
    EXPECT_THAT(SeenStills(1), ElementsAre("01_01"));
    EXPECT_EQ(saves.globalSaveCount, 1);
    // An ASSERT, because the next line uses the pointer.
    ASSERT_NE(saves.globalFile.character.Find(1), nullptr);
    EXPECT_THAT(saves.globalFile.character.Find(1)->steelId, ElementsAre("01_01"));
    EXPECT_THAT(UndoOf(0), ElementsAre(Line{"スチル非表示", "0"}));
    // The hide starts when the 0.5 s fade ends and is one frame old here. Its undo is the still's
    // record with the original fade time, whereas the undo of a show on an empty layer has 0 s.
    Step(0.5 + FRAME);
    EXPECT_THAT(UndoOf(1), ElementsAre(Line{"スチル表示", "1", "01_01", "0.5"}));
    Step(0.5);
    EXPECT_THAT(Indexes(), IsEmpty());
    // Showing the same still again must not add its id a second time.
    Run({"スチル表示|1|01_01|0"});  // seen once
    EXPECT_THAT(SeenStills(1), ElementsAre("01_01"));
}

// Skip play records the line without loading a picture, and forward play shows the still at full
// alpha at once. In neither case may the gallery entry or a save follow.
TEST_F(ScreenImageCommandsTest, AStillPassedInSkipOrForwardPlayIsNotMarkedSeen) {
    Start({"スチル表示|1|01_01|0.5", "NULL"});
    NovelManager::Skip(1);
    EXPECT_EQ(Picture(STEEL), "");
    EXPECT_EQ(Data(STEEL), "スチル表示\t1\t01_01\t0.5");
    Start({"スチル表示|1|01_01|0.5", "テキスト|s|a|a|a"});
    Ctx().AddReadLine(1);
    NovelManager::ForwardStart();
    EXPECT_EQ(Picture(STEEL), "st_001_01_01");
    EXPECT_FLOAT_EQ(Alpha(STEEL), 1);
    EXPECT_THAT(SeenStills(1), IsEmpty());
    EXPECT_EQ(saves.globalSaveCount, 0);
}

// Script layer 5 is index 305, above the portrait on 303. No second layer is kept for the old
// cut-in: the new one takes its place directly and fades in from 0.
TEST_F(ScreenImageCommandsTest, ACutinLiesOnItsScriptLayerAndReplacesTheOneThereAtOnce) {
    Run({"キャラクター表示|3|c_0006_01|1|0||0", "カットイン表示|5|01|40|-20|0",
         "カットイン表示|5|01|10|10|0.5", "NULL"});
    // One frame each for the portrait and the first cut-in, so the third line has just started and
    // its alpha is still 0.
    Step(FRAME * 2);
    ASSERT_THAT(Indexes(), ElementsAre(303.0f, 305.0f));
    EXPECT_EQ(Picture(305), "cutin_01");
    EXPECT_EQ(LayerObject(305)->Transform().anchoredPosition, (Platform::Vector2{10, 10}));
    EXPECT_FLOAT_EQ(Alpha(305), 0);
    // On an empty layer the undo is a hide. Where a cut-in stood, it is that one's record with its
    // old offset 40/-20.
    EXPECT_THAT(UndoOf(1), ElementsAre(Line{"カットイン非表示", "5", "0"}));
    EXPECT_THAT(UndoOf(2), ElementsAre(Line{"カットイン表示", "5", "01", "40", "-20", "0"}));
    Step(0.5);
    EXPECT_FLOAT_EQ(Alpha(305), 1);
    EXPECT_EQ(Take().back(), "complete");
}

// A cut-in's undo needs the record of the cut-in on the layer. Hiding an empty layer is therefore
// an error, where a background or portrait hide just passes.
TEST_F(ScreenImageCommandsTest, ACutinWithoutARecordCannotBeUndoneAndStopsTheLine) {
    Start({"カットイン非表示|5|0.5"});
    try {
        NovelManager::Play();
        ADD_FAILURE();
    } catch (const NE::ScriptDataException& error) {
        EXPECT_STREQ(error.what(), "cant create rewind command. command=カットイン非表示 5 0.5");
    }
    Start({"カットイン表示|5|01|0|0|0"});
    // Makes a layer with an image but no record, which a show line finds occupied and can't
    // reverse.
    NE::LayerManager::Get<Platform::Image>(NE::LayerItem::CUTIN, 305);
    try {
        NovelManager::Play();
        ADD_FAILURE();
    } catch (const NE::ScriptDataException& error) {
        EXPECT_STREQ(error.what(), "cant create rewind command. command=カットイン表示 5 01 0 0 0");
    }
    // The error comes before the new picture is put on the layer.
    EXPECT_EQ(Picture(305), "");
}

TEST_F(ScreenImageCommandsTest, ACutinFadesOutAndIsUndoneByItsRecord) {
    Run({"カットイン表示|2|01|0|0|0", "カットイン非表示|2|1", "NULL"});
    Step(FRAME);
    EXPECT_THAT(UndoOf(1), ElementsAre(Line{"カットイン表示", "2", "01", "0", "0", "0"}));
    Step(0.5);
    EXPECT_FLOAT_EQ(Alpha(302), 0.5f);
    Step(0.5);
    EXPECT_THAT(Indexes(), IsEmpty());
}

// The fields of an update are layer, target colour, seconds and an optional flag, where 1 removes
// the sheet at the end.
TEST_F(ScreenImageCommandsTest, ASheetCoversTheScreenAtOnceAndAnUpdateFadesItOutAndRemovesIt) {
    Run({"シート表示|9|0/0/0/0.5", "シート更新|9|0/0/0/0|2|1", "NULL"});
    EXPECT_EQ(Colour(SHEET9), (Platform::Color{0, 0, 0, 0.5f}));
    EXPECT_THAT(UndoOf(0), ElementsAre(Line{"シート非表示", "9"}));
    Step(FRAME);
    // Newest first: a rewind first shows the sheet again in the target colour 0/0/0/0, then turns
    // it back to 0/0/0/0.5 over the same 2 s, with the flag off so that it stays.
    EXPECT_THAT(UndoOf(1), ElementsAre(Line{"シート表示", "9", "0/0/0/0"},
                                       Line{"シート更新", "9", "0/0/0/0.5", "2", "0"}));
    Step(1);
    // Halfway through 2 s, alpha has gone from 0.5 to 0.25.
    EXPECT_FLOAT_EQ(Colour(SHEET9).a, 0.25f);
    EXPECT_EQ(Data(SHEET9), "シート表示\t9\t0/0/0/0.5");  // the record keeps the colour it was shown in
    Step(1);
    EXPECT_THAT(Indexes(), IsEmpty());
    EXPECT_EQ(Take().back(), "complete");
}

// A sheet's hide takes its undo colour from the image, not from the record, which still holds the
// 1/1/1/1 it was shown in.
TEST_F(ScreenImageCommandsTest, ASheetChangesEveryChannelAndItsHideRecordsThePresentColour) {
    Run({"シート表示|4|1/1/1/1", "シート更新|4|1/0/0.5/0.25|1", "シート非表示|4", "NULL"});
    Step(FRAME + 0.5);
    // Half of the way from 1/1/1/1 to 1/0/0.5/0.25. These values are exact in binary, so plain
    // equality works.
    EXPECT_EQ(Colour(304), (Platform::Color{1, 0.5f, 0.75f, 0.625f}));
    Step(0.5);
    EXPECT_THAT(UndoOf(2), ElementsAre(Line{"シート表示", "4", "1/0/0.5/0.25"}));
    Step(FRAME);
    EXPECT_THAT(Indexes(), IsEmpty());
    EXPECT_EQ(Take().back(), "complete");
}

// Both undo lines of the deleting update take part: the show brings the sheet back at alpha 0, and
// the update then raises it to 0.5 in 0.4 s instead of 2 s.
TEST_F(ScreenImageCommandsTest, RewindingADeletingSheetUpdateBringsTheSheetBackFiveTimesFaster) {
    Run({"シート表示|9|0/0/0/0.5", "テキスト|s|a|a|a", "シート更新|9|0/0/0/0|2|1", "テキスト|s|b|b|b"});
    Step(FRAME);
    PassText();
    Step(2);
    ASSERT_THAT(Indexes(), IsEmpty());
    Tap();
    NovelManager::RewindStart();
    Step(REWIND_PAUSE);  // the sheet back in the target colour, then turning to its former one
    ASSERT_THAT(Indexes(), ElementsAre(SHEET9));
    // 0.25 s count as 1.25 s of 2 s, which puts alpha a little above 0.3, between the two bounds.
    Step(0.25);  // 2 s at five times the speed: more than half of it
    EXPECT_GT(Colour(SHEET9).a, 0.25f);
    EXPECT_LT(Colour(SHEET9).a, 0.5f);
    Take();
    // Together 0.40625 s, the first frame past the 0.4 s that the change takes.
    Step(0.15625);  // the change has ended and the rewind has gone on to the text before it
    EXPECT_THAT(Take(), ElementsAre("exec 1 テキスト"));
    EXPECT_EQ(Colour(SHEET9), (Platform::Color{0, 0, 0, 0.5f}));
}

TEST_F(ScreenImageCommandsTest, ForwardPlayShowsAndHidesAtOnceButRunsSheetUpdatesFiveTimesFaster) {
    Start({"背景表示|1|1", "カットイン表示|5|01|0|0|1", "シート表示|9|0/0/0/1", "シート更新|9|0/0/0/0|1",
           "スチル非表示|1", "テキスト|s|a|a|a"});
    Ctx().AddReadLine(5);
    NovelManager::ForwardStart();
    EXPECT_FLOAT_EQ(Alpha(BACKGROUND), 1);
    EXPECT_FLOAT_EQ(Alpha(305), 1);
    // Forward play passes the first three lines at once but stays on the sheet update until its
    // change ends.
    EXPECT_EQ(Take().back(), "exec 3 シート更新");
    Step(0.125);
    // 0.125 s count as 0.625 s of the 1 s change, so alpha is near 0.375. The change ends after
    // 0.2 s, and the hide of a still that is not shown passes at once.
    EXPECT_NEAR(Colour(SHEET9).a, 0.4f, 0.04f);
    Step(0.125);
    EXPECT_EQ(Take().back(), "exec 5 テキスト");
}

// Skip leaves layers with records only, and Restore loads the pictures from those records. The
// result has to match what the played lines would leave.
TEST_F(ScreenImageCommandsTest, SkipOnlyRecordsTheLinesAndTheRestoreBuildsThePictures) {
    Start({"背景表示|1|1", "背景表示|2|1", "スチル表示|1|01_01|1", "カットイン表示|5|01|0|0|1",
           "シート表示|9|0/0/0/0.5", "シート更新|9|1/1/1/1|2", "シート表示|8|0/0/0/1",
           "シート更新|8|0/0/0/0|1|1", "NULL"});
    NovelManager::Skip(8);
    // No index 0, as the first background is replaced without a change-over, and no 308, as the
    // update of sheet 8 removes it.
    EXPECT_THAT(Indexes(), ElementsAre(BACKGROUND, 305.0f, SHEET9, STEEL));
    for (float index : Indexes()) {
        EXPECT_EQ(Picture(index), "") << index;
    }
    EXPECT_EQ(Data(BACKGROUND), "背景表示\t2\t1");
    // Here the record takes the update's target colour, where normal play keeps the first one.
    // Restore has just the record to go by, and so gives white below.
    EXPECT_EQ(Data(SHEET9), "シート表示\t9\t1/1/1/1");
    // The undo line of the sheet's update reads the colour the sheet had.
    EXPECT_THAT(UndoOf(5), ElementsAre(Line{"シート更新", "9", "0/0/0/0.5", "2", "0"}));
    EXPECT_THAT(SeenStills(1), IsEmpty());
    NovelManager::Restore();
    EXPECT_EQ(Picture(BACKGROUND), "b02");
    EXPECT_EQ(Picture(STEEL), "st_001_01_01");
    EXPECT_EQ(Picture(305), "cutin_01");
    EXPECT_EQ(Colour(SHEET9), Platform::Color::White());
}

// The picture has no archive, so the second tap throws. The old background must keep its own index
// and not have moved down to 0 for a change that does not happen.
TEST_F(ScreenImageCommandsTest, AMissingPictureLeavesTheLayerAsItWas) {
    Run({"背景表示|1|0", "テキスト|s|a|a|a", "背景表示|9|1"});
    Step(FRAME);
    Tap();
    EXPECT_ANY_THROW(Tap());
    EXPECT_THAT(Indexes(), ElementsAre(BACKGROUND));
    EXPECT_EQ(Picture(BACKGROUND), "b01");
    EXPECT_EQ(Data(BACKGROUND), "背景表示\t1\t0");
}

TEST_F(ScreenImageCommandsTest, ParametersAreChecked) {
    // Each line runs alone on an empty stage. A colour needs four channels, and cut-in offsets are
    // whole numbers. Hiding or updating a sheet that is not there is an error, reported with its
    // layer index 309 and after the field count has been checked.
    const std::pair<std::string, std::string> cases[] = {
        {"背景表示|1", "invalid parameters : 背景表示\t1"},
        {"背景表示|1|1|1", "invalid parameters : 背景表示\t1\t1\t1"},
        {"背景表示|1|x", "invalid number. value=x"},
        {"背景非表示", "invalid parameters : 背景非表示"},
        {"スチル表示|1|01_01", "invalid parameters : スチル表示\t1\t01_01"},
        {"スチル表示|a|01_01|1", "invalid number. value=a"},
        {"スチル非表示|1|1", "invalid parameters : スチル非表示\t1\t1"},
        {"カットイン表示|5|01|0|0", "invalid parameters : カットイン表示\t5\t01\t0\t0"},
        {"カットイン表示|5|01|0.5|0|0", "invalid number. value=0.5"},
        {"カットイン非表示|5", "invalid parameters : カットイン非表示\t5"},
        {"シート表示|9", "invalid parameters : シート表示\t9"},
        {"シート表示|9|0/0/0", "invalid parameters : シート表示\t9\t0/0/0"},
        {"シート表示|9|0/0/0/y", "invalid number. value=y"},
        {"シート非表示|9|0", "invalid parameters : シート非表示\t9\t0"},
        {"シート非表示|9", "not found sheet. layer=309"},
        {"シート更新|9|0/0/0/0", "invalid parameters : シート更新\t9\t0/0/0/0"},
        {"シート更新|9|0/0/0/0|1|1|1", "invalid parameters : シート更新\t9\t0/0/0/0\t1\t1\t1"},
        {"シート更新|9|0/0/0/0|1", "not found sheet. layer=309"},
    };
    for (const auto& [line, message] : cases) {
        ExpectLineError(line, message);
    }
}

}  // namespace
}  // namespace Quenbrook::Testing

// Rebuilding pictures from the layer records: each class's Restore, and the whole screen after a skip.
#include <gtest/gtest.h>

#include "engine/NovelManager.h"
#include "engine/layer/Background.h"
#include "engine/layer/Character.h"
#include "engine/layer/Cutin.h"
#include "engine/layer/LayerFixture.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/NovelLayers.h"
#include "engine/layer/Sheet.h"
#include "engine/layer/Steel.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::Testing {
namespace {

using NE::Layer;
using NE::LayerItem;
using NE::LayerManager;
using Platform::GameObject;
using Platform::Image;

using RestoreTest = LayerTest;

TEST_F(RestoreTest, BackgroundAndStillComeBackFromTheirLineOrGo) {
    // Restore takes a record already split at its tabs: the keyword in element 0 decides whether
    // to show or remove, and the arguments follow in script order.
    NE::Background::Restore({"背景表示", "2", "1"});
    EXPECT_EQ(ImageOf(LayerManager::Get(Layer::BACKGROUND))->sprite->name, "b02");
    NE::Steel::Restore({"スチル表示", "1", "02", "1"});
    EXPECT_EQ(ImageOf(LayerManager::Get(Layer::STEEL))->sprite->name, "st_001_02");
    // An empty record splits into one empty element: not the keyword, so the picture goes.
    NE::Background::Restore({""});
    // The hiding line is a keyword other than the showing one, so it takes the still away just as
    // an empty record does.
    NE::Steel::Restore({"スチル非表示", "1"});
    EXPECT_FALSE(LayerManager::Contains(Layer::BACKGROUND));
    EXPECT_FALSE(LayerManager::Contains(Layer::STEEL));
}

TEST_F(RestoreTest, CutinAndSheetComeBackOnTheirScriptLayerWithTheirRecord) {
    // The elements after the keyword are script layer, picture, x, y and alpha. Script layer 5
    // lands on index 305.
    NE::Cutin::Restore({"カットイン表示", "5", "05", "-20", "40", "1"});
    GameObject* cutin = LayerManager::Get(305);
    EXPECT_EQ(cutin->Transform().anchoredPosition, (Platform::Vector2{-20, 40}));
    EXPECT_EQ(ImageOf(cutin)->color.a, 1);
    // Loading onto a layer clears its record, so Restore has to write the line back, joined with
    // tabs again. Without that a second restore would find nothing to rebuild.
    EXPECT_EQ(LayerManager::GetData(305), "カットイン表示\t5\t05\t-20\t40\t1");
    // The colour is one element with red, green, blue and alpha split by slashes. These fractions
    // are exact in binary, so they can be compared for equality.
    NE::Sheet::Restore({"シート表示", "8", "0.5/0.25/1/0.75", "1"});
    EXPECT_EQ(ImageOf(LayerManager::Get(308))->color, (Platform::Color{0.5f, 0.25f, 1, 0.75f}));
    EXPECT_EQ(LayerManager::GetItem(308), LayerItem::SHEET);
    // The whole line is recorded, including the last element, which plays no part in the colour
    // checked above.
    EXPECT_EQ(LayerManager::GetData(308), "シート表示\t8\t0.5/0.25/1/0.75\t1");
}

// Adds the novel manager to the layer fixture and registers the layers' restore routines on it, so
// that a test can write records and then run restoreLayers over all of them.
class ScreenRestoreTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        // Initialize is given the base fixture's canvas, so the base set-up has to run first.
        NE::NovelLayers::Initialize(NE::NovelManager::I(), {canvas});
    }
    void TearDown() override {
        // Torn down in reverse order, the manager before the layers. The manager is shared by the
        // whole process, so destroying it also keeps a routine that one test put into
        // RestoreMethod from reaching the next.
        NE::NovelManager::Destroy();
        LayerTest::TearDown();
    }
    // A layer that holds only its records, as a skip leaves them.
    static void Record(float index, LayerItem item, const std::string& data, const std::string& effect = "") {
        // The new layer's Image has no sprite, so a sprite found after the restore can only have
        // come from the record.
        LayerManager::Get<Image>(item, index);
        LayerManager::SetData(index, data);
        if (!effect.empty()) {
            LayerManager::SetEffect(index, effect);
        }
    }
};

TEST_F(ScreenRestoreTest, EveryRecordedPictureIsRebuiltInIndexOrder) {
    // The records are written out of index order, 310 before 303 and 305, so the ascending order
    // checked at the end cannot be a by-product of creation.
    Record(Layer::BACKGROUND, LayerItem::BACKGROUND, "背景表示\t1\t1");
    Record(310, LayerItem::SHEET, "シート表示\t10\t0/0/0/0.5");
    // A character carries two records: the line that showed it, kept as data, and its latest
    // update, kept as effect. The restore has to apply the update on top of the shown picture.
    Record(303, LayerItem::CHARACTER, "キャラクター表示\t3\tc_0001_01\t1\t0\t1-2-1",
           "キャラクター更新\t3\t3/2\t1/0.5");
    Record(305, LayerItem::CUTIN, "カットイン表示\t5\t05\t0\t100");
    Record(320, LayerItem::CHARACTER, "キャラクター非表示\t20");  // not rebuilt
    NE::NovelManager::restoreLayers(NE::NovelManager::I());

    EXPECT_EQ(ImageOf(LayerManager::Get(Layer::BACKGROUND))->sprite->name, "b01");
    GameObject* character = LayerManager::Get(303);
    // The 2 in the middle of the parts code 1-2-1 picks this eye picture.
    EXPECT_EQ(ImageOf(character, "eye")->sprite->name, "eye_02");
    EXPECT_EQ(character->Transform().localPosition().x, 150);  // the update's move
    // The showing line has no 0.5 in it, so this alpha proves that the 1/0.5 of the update was
    // applied.
    EXPECT_FLOAT_EQ(ImageOf(character, "body")->color.a, 0.5f);
    // Both records must come through the rebuild unchanged, or the next restore would start from
    // less.
    EXPECT_EQ(LayerManager::GetEffect(303), "キャラクター更新\t3\t3/2\t1/0.5");
    EXPECT_EQ(LayerManager::GetData(303), "キャラクター表示\t3\tc_0001_01\t1\t0\t1-2-1");
    EXPECT_EQ(ImageOf(LayerManager::Get(305))->sprite->name, "cutin_05");
    EXPECT_EQ(ImageOf(LayerManager::Get(310))->color.a, 0.5f);
    // A hiding line builds no picture, but the layer is still there, with its Image empty.
    EXPECT_EQ(ImageOf(LayerManager::Get(320))->sprite, nullptr);
    // No still on record: none is shown.
    EXPECT_FALSE(LayerManager::Contains(Layer::STEEL));
    // Starts below 0, the lowest sibling index, so the first layer passes. After that each layer
    // must lie above the one before it.
    int order = -1;
    for (const auto& [index, info] : LayerManager::Layers()) {
        EXPECT_GT(info.obj()->SiblingIndex(), order) << index;
        order = info.obj()->SiblingIndex();
    }
}

TEST_F(ScreenRestoreTest, TheScreensOwnRoutinesReplaceTheBuiltInOnes) {
    std::vector<std::string> seen;
    // Routines are keyed by the keyword that opens a record. This one refers to a local of the
    // test, so it may run only while the test body does.
    NE::NovelManager::I().RestoreMethod["キャラクター表示"] = [&](const NE::ScriptLine& line) {
        seen.push_back(line[2]);
    };
    // Initialize keeps routines it already has.
    NE::NovelLayers::Initialize(NE::NovelManager::I(), {canvas});
    Record(303, LayerItem::CHARACTER, "キャラクター表示\t3\tc_0006_01\t1\t0");
    NE::NovelManager::restoreLayers(NE::NovelManager::I());
    // A single entry means that the routine ran once for the one recorded layer and got the record
    // split into elements.
    EXPECT_EQ(seen, std::vector<std::string>{"c_0006_01"});
}

}  // namespace
}  // namespace Quenbrook::Testing

// Character layers: positions, sizes, templates dressed with parts, updates, and what a removal gives back.
#include <memory>

#include <gtest/gtest.h>

#include "engine/layer/Character.h"
#include "engine/layer/LayerFixture.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/LayerPictures.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::Testing {
namespace {

using NE::Character;
using NE::Layer;
using NE::LayerItem;
using NE::LayerManager;
using Platform::GameObject;
using Platform::Image;
using Platform::Vector3;

using CharacterLayerTest = LayerTest;

// Puts figures on the canvas through Character and reads back their transforms, images and
// pictures. A script's character number 3 is the figure on layer 303, so lines given to Update and
// Restore act on the same object that LoadLayer makes for 303. Loading onto an occupied layer
// replaces its figure, and LayerPictures keeps a decoded picture just as long as some layer shows
// it. Position codes run from -6 to 6, and anything beyond is a script error.
TEST_F(CharacterLayerTest, PositionCodesGiveTheTableAndOthersAreRefused) {
    const float expected[] = {-350, -300, -250, -200, -150, -100, 0, 100, 150, 200, 250, 300, 350};
    for (int code = -6; code <= 6; ++code) {
        EXPECT_EQ(Character::GetPosX(code), expected[code + 6]) << code;
    }
    EXPECT_EQ(ErrorOf<ScriptDataException>([] { Character::GetPosX(7); }), "invalid position code. value=7");
    EXPECT_EQ(ErrorOf<ScriptDataException>([] { Character::GetPosX(-7); }),
              "invalid position code. value=-7");
}

TEST_F(CharacterLayerTest, SizesComeFromTheAdjustTableOrTheDefaults) {
    // A row's key is the picture code, "@" and the size; its values are the y position and the
    // scale. The first row changes size 2 of c_0001_01 to y -150 and scale 0.8, and leaves its
    // size 1 at the defaults.
    Tables({{"character_adjust", "c_0001_01@2\t-150\t0.8\nc_0006_01@7\t12\t0.25\n"}});
    struct Case {
        const char* imgCode;
        int size;
        int position;
        Vector3 local;
        float scale;
    };
    // The first four cases have no row and show the defaults of sizes 1 to 4. The position code
    // sets x alone: 6 gives 350 and -1 gives -100, while y and scale come from the size.
    const Case cases[] = {
        {"c_0006_01", 1, 0, {0, -180, 0}, 1},       {"c_0006_01", 2, 6, {350, -200, 0}, 0.95f},
        {"c_0006_01", 3, -1, {-100, -20, 0}, 0.6f}, {"c_0006_01", 4, 2, {150, 0, 0}, 0.5f},
        {"c_0001_01", 2, 0, {0, -150, 0}, 0.8f},    {"c_0001_01", 1, 0, {0, -180, 0}, 1},
        {"c_0006_01", 7, 0, {0, 12, 0}, 0.25f},  // a row for any size wins
    };
    for (const Case& c : cases) {
        GameObject* figure = Character::LoadLayer(303, c.imgCode, c.size, c.position, "", 1);
        EXPECT_EQ(figure->Transform().localPosition(), c.local) << c.imgCode << " " << c.size;
        // The scale applies to x and y; z stays 1.
        EXPECT_EQ(figure->Transform().localScale, (Vector3{c.scale, c.scale, 1}))
            << c.imgCode << " " << c.size;
    }
    GameObject* plain = GameObject::Create("plain");
    // Size 5 has neither a row nor a default, unlike size 7 above, which works through its row.
    EXPECT_EQ(ErrorOf<ScriptDataException>([&] { Character::Resize("c_0006_01", 5, 0, plain->Transform()); }),
              "invalid size. value=5");
}

TEST_F(CharacterLayerTest, ACharacterWithoutPartsShowsItsBodyOnTheLayer) {
    GameObject* figure = Character::LoadLayer(303, "c_0006_01", 1, 0, "", 1);
    EXPECT_EQ(figure->name, "Novel Layer 303");
    EXPECT_EQ(figure->Parent(), canvas);
    EXPECT_EQ(LayerManager::GetItem(303), LayerItem::CHARACTER);
    // With no parts there is no child for the body: the layer object itself carries the image.
    EXPECT_EQ(ImageOf(figure)->sprite->name, "c_0006_01");
    EXPECT_EQ(figure->Transform().sizeDelta, (Platform::Vector2{30, 60}));
    EXPECT_FALSE(ImageOf(figure)->raycastTarget);
}

TEST_F(CharacterLayerTest, PartsCodesDressTheTemplateWithEitherSeparator) {
    // The numbers follow the order eyebrow, eye, mouth and pick the picture with that two-digit
    // ending; 0 means no picture and switches the image off. So "1-0-3" gives eyebrow_01, no eye
    // and mouth_03.
    for (const char* code : {"1-0-3", "1/0/3"}) {
        GameObject* figure = Character::LoadLayer(303, "c_0001_01", 1, 0, code, 1);
        EXPECT_EQ(ImageOf(figure, "body")->sprite->name, "c_0001_01") << code;
        EXPECT_EQ(ImageOf(figure, "eyebrow")->sprite->name, "eyebrow_01") << code;
        EXPECT_EQ(ImageOf(figure, "eye")->sprite, nullptr) << code;
        EXPECT_FALSE(ImageOf(figure, "eye")->enabled) << code;
        EXPECT_EQ(ImageOf(figure, "mouth")->sprite->name, "mouth_03") << code;
        EXPECT_EQ(figure->Find("mouth")->Transform().sizeDelta, (Platform::Vector2{9, 4})) << code;
    }
    // No code: the table's default.
    GameObject* figure = Character::LoadLayer(303, "c_0001_01", 1, 0, "", 1);
    EXPECT_EQ(ImageOf(figure, "eye")->sprite->name, "eye_01");
    EXPECT_TRUE(ImageOf(figure, "eye")->enabled);
    // The code must have as many numbers as the character has parts. Too few and too many are both
    // refused, and the message repeats the code with the separator it was written with.
    EXPECT_EQ(ErrorOf<ScriptDataException>([] { Character::LoadLayer(303, "c_0001_01", 1, 0, "1-1", 1); }),
              "not match parts data. master=eyebrow/eye/mouth,parts=1-1");
    EXPECT_EQ(
        ErrorOf<ScriptDataException>([] { Character::LoadLayer(303, "c_0001_01", 1, 0, "1/1/1/1", 1); }),
        "not match parts data. master=eyebrow/eye/mouth,parts=1/1/1/1");
}

TEST_F(CharacterLayerTest, AnAlphaOtherThanOneReachesEveryImageOfTheFigure) {
    GameObject* figure = Character::LoadLayer(303, "c_0001_01", 1, 0, "1-2-1", 0);
    // The figure is one layer made of several images, so an alpha set on the body alone would
    // leave the face visible.
    for (Image* image : figure->GetComponentsInChildren<Image>(true)) {
        EXPECT_EQ(image->color.a, 0) << image->gameObject().name;
    }
}

TEST_F(CharacterLayerTest, TheSameCharacterAgainReusesItsDecodedPictures) {
    GameObject* first = Character::LoadLayer(303, "c_0001_01", 1, 0, "1-1-1", 1);
    // Read before the second load, which destroys the first figure and leaves the pointer to it
    // dangling.
    const uint64_t firstId = first->Id();
    const std::shared_ptr<Platform::Sprite> body = ImageOf(first, "body")->sprite;
    // A weak pointer, so that the test does not itself keep the eye alive and hide its release.
    // The body above is held strongly, which rules out a new sprite at the same address passing
    // the comparison.
    const std::weak_ptr<Platform::Sprite> eye = ImageOf(first, "eye")->sprite;
    GameObject* second = Character::LoadLayer(303, "c_0001_01", 2, 1, "1-2-1", 1);
    // The old figure is gone as soon as the load returns, with no ProcessDestroys call in between.
    EXPECT_EQ(GameObject::FromId(firstId), nullptr);
    EXPECT_EQ(ImageOf(second, "body")->sprite, body);
    EXPECT_EQ(ImageOf(second, "eye")->sprite->name, "eye_02");
    // The first expression's eye is no longer shown by any layer.
    EXPECT_FALSE(NE::LayerPictures::IsLoaded("character_parts_0001", "eye_01"));
    EXPECT_TRUE(eye.expired());
    EXPECT_EQ(canvas->ChildCount(), 1);
}

TEST_F(CharacterLayerTest, RemovingGivesBackOnlyWhatNoOtherLayerShows) {
    // The two figures share the body, eyebrow_01 and mouth_01 and differ only in the eye. Removing
    // 303 may therefore release eye_01 alone; the shared pictures have to wait until 304 goes as
    // well.
    Character::LoadLayer(303, "c_0001_01", 1, 0, "1-1-1", 1);
    Character::LoadLayer(304, "c_0001_01", 1, 2, "1-2-1", 1);
    LayerManager::Remove(303);
    EXPECT_TRUE(NE::LayerPictures::IsLoaded("character/c_0001_01", "c_0001_01"));
    EXPECT_TRUE(NE::LayerPictures::IsLoaded("character_parts_0001", "mouth_01"));
    EXPECT_FALSE(NE::LayerPictures::IsLoaded("character_parts_0001", "eye_01"));
    LayerManager::Remove(304);
    for (const char* part : {"eyebrow_01", "eye_02", "mouth_01"}) {
        EXPECT_FALSE(NE::LayerPictures::IsLoaded("character_parts_0001", part)) << part;
    }
    EXPECT_FALSE(NE::LayerPictures::IsLoaded("character/c_0001_01", "c_0001_01"));
    // The parts archive was opened for the character loader, so leaving the scenario closes it.
    const std::vector<std::string>& opened = Character::I().loadedAssetBundle;
    EXPECT_NE(std::find(opened.begin(), opened.end(), "character_parts_0001"), opened.end());
    EXPECT_NE(std::find(opened.begin(), opened.end(), "character_prefab"), opened.end());
}

TEST_F(CharacterLayerTest, UpdateMovesAndFadesTheFigureAtOnce) {
    GameObject* figure = Character::LoadLayer(303, "c_0001_01", 1, 0, "", 1);
    // Each element after the number is a kind and its values. Kind 3 takes a position code, so -2
    // moves x to -150 and leaves y at -180; kind 1 sets the alpha of all the images; the unknown
    // kind 9 is passed over without an error.
    Character::Update({"キャラクター更新", "3", "3/-2", "1/0.4", "9/whatever"});
    EXPECT_EQ(figure->Transform().localPosition(), (Vector3{-150, -180, 0}));
    for (Image* image : figure->GetComponentsInChildren<Image>(true)) {
        EXPECT_FLOAT_EQ(image->color.a, 0.4f);
    }
    // Kind 2 sets x and y directly, with no position code.
    Character::Update({"キャラクター更新", "3", "2/12.5/-40"});
    EXPECT_EQ(figure->Transform().localPosition(), (Vector3{12.5f, -40, 0}));
    // A bad element anywhere changes nothing.
    EXPECT_EQ(ErrorOf<ScriptDataException>([] {
                  // The first element is valid and would move the figure to (1, 1). That it stays
                  // where it was shows that the elements are checked before the first one is
                  // applied.
                  Character::Update({"キャラクター更新", "3", "2/1/1", "3/9"});
              }),
              "invalid position code. value=9");
    EXPECT_EQ(figure->Transform().localPosition(), (Vector3{12.5f, -40, 0}));
    // No figure stands on the layer of number 8, which is a GeneralException and not a script data
    // error.
    EXPECT_THROW(Character::Update({"キャラクター更新", "8", "1/1"}), GeneralException);
}

TEST_F(CharacterLayerTest, LoadBuildsTheFigureOutsideTheLayers) {
    GameObject* parent = GameObject::Create("Home");
    // The arguments after the code are the scale, the local position and the parts code.
    GameObject* figure = Character::Load(parent, "c_0001_01", 0.5f, {10, 20, 0}, "1-0-1");
    EXPECT_EQ(figure->Parent(), parent);
    // A figure with parts is named without the last section of its code; the one without parts
    // below keeps the full code.
    EXPECT_EQ(figure->name, "c_0001");
    EXPECT_EQ(figure->Transform().localPosition(), (Vector3{10, 20, 0}));
    EXPECT_EQ(figure->Transform().localScale, (Vector3{0.5f, 0.5f, 1}));
    EXPECT_FALSE(ImageOf(figure, "eye")->enabled);
    GameObject* plain = Character::Load(parent, "c_0006_01", 1, {0, 0, 0}, "");
    EXPECT_EQ(plain->name, "c_0006_01");
    EXPECT_EQ(ImageOf(plain)->sprite->name, "c_0006_01");
    // Neither figure is entered with the layer manager, so its list stays empty.
    EXPECT_TRUE(LayerManager::Layers().empty());
}

TEST_F(CharacterLayerTest, RestoreShowsTheLineAndRecordsIt) {
    Character::Restore({"キャラクター表示", "3", "c_0001_01", "2", "-1"});
    // The recorded data is the line as given, joined by tabs. The parts code left out here is not
    // filled in, although the figure shows the default eye_01.
    EXPECT_EQ(LayerManager::GetData(303), "キャラクター表示\t3\tc_0001_01\t2\t-1");
    EXPECT_EQ(ImageOf(LayerManager::Get(303), "eye")->sprite->name, "eye_01");
    // Position code -1 gives x -100. The y of -150 is not the default of size 2, which is -200,
    // but the character's own adjust value.
    EXPECT_EQ(LayerManager::Get(303)->Transform().localPosition(), (Vector3{-100, -150, 0}));
    // The sixth field is the parts code: eye 2, and a mouth of 0, which is switched off. The new
    // line also replaces the recorded data.
    Character::Restore({"キャラクター表示", "3", "c_0001_01", "1", "0", "1-2-0", "1"});
    EXPECT_EQ(ImageOf(LayerManager::Get(303), "eye")->sprite->name, "eye_02");
    EXPECT_FALSE(ImageOf(LayerManager::Get(303), "mouth")->enabled);
    EXPECT_EQ(LayerManager::GetData(303), "キャラクター表示\t3\tc_0001_01\t1\t0\t1-2-0\t1");
    // This line stops after the size. The position is required, so five fields are the least a
    // line can have.
    EXPECT_EQ(ErrorOf<ScriptDataException>([] {
                  Character::Restore({"キャラクター表示", "3", "c_0001_01", "1"});
              }),
              "invalid parameters : キャラクター表示\t3\tc_0001_01\t1");
}

}  // namespace
}  // namespace Quenbrook::Testing

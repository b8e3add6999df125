// Backgrounds, stills, cut-ins and sheets on their layers, and what their removal gives back.
#include <memory>

#include <gtest/gtest.h>

#include "engine/layer/Background.h"
#include "engine/layer/Cutin.h"
#include "engine/layer/LayerFixture.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/LayerPictures.h"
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

using PictureLayersTest = LayerTest;

TEST_F(PictureLayersTest, BackgroundsReuseTheLayerObjectAndGiveBackTheOldPicture) {
    GameObject* first = NE::Background::LoadLayer("1", 0.5f);
    // The pointer is kept across the second load, which is sound only because that load keeps this
    // object and its Image.
    Image* image = ImageOf(first);
    EXPECT_EQ(image->sprite->name, "b01");
    // The second argument of LoadLayer becomes the alpha. The colour stays white, so the picture
    // is not tinted.
    EXPECT_EQ(image->color, (Platform::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(LayerManager::GetItem(Layer::BACKGROUND), LayerItem::BACKGROUND);
    // A weak reference watches the sprite without keeping it alive, so it expires only when the
    // last owner has let go.
    std::weak_ptr<Platform::Sprite> firstPicture = image->sprite;

    GameObject* second = NE::Background::LoadLayer("2", 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(image->sprite->name, "b02");
    EXPECT_TRUE(firstPicture.expired());
    // The weak reference shows that the sprite object is gone. This asks the picture store itself,
    // by archive name and picture name.
    EXPECT_FALSE(NE::LayerPictures::IsLoaded("background/b01", "b01"));
    // Its top-left corner lies on the surface's top-left corner, at the picture's own size.
    const Platform::RectTransform& layout = second->Transform();
    EXPECT_EQ(layout.anchorMin, (Platform::Vector2{0, 1}));
    EXPECT_EQ(layout.anchorMax, (Platform::Vector2{0, 1}));
    EXPECT_EQ(layout.sizeDelta, (Platform::Vector2{80, 40}));
    // The anchors lie at the surface's top-left corner and y points up, so the centre of the 80 by
    // 40 picture is at 80/2 = 40 to the right and 40/2 = 20 down.
    EXPECT_EQ(layout.anchoredPosition, (Platform::Vector2{40, -20}));
}

TEST_F(PictureLayersTest, ACutinOnScriptLayerFiveIsDrawnBetweenACharacterAndTheStill) {
    // The still is made first, so in order of creation it would lie under the other two. Its place
    // on top must come from its layer index.
    NE::Steel::LoadLayer(1, "02", 1);
    // Get with an item gives the layer an Image without loading a picture, which is enough here
    // because only its place is compared.
    GameObject* character = LayerManager::Get<Image>(LayerItem::CHARACTER, Layer::CHARACTER + 3);
    GameObject* cutin = NE::Cutin::LoadLayer(Layer::CHARACTER + 5, "05", {-100, 50, 1}, 0.25f);
    LayerManager::UpdateSort();
    // Script layer 5 counts from Layer::CHARACTER, which is 300, so the cut-in's index is 305.
    EXPECT_EQ(cutin->name, "Novel Layer 305");
    EXPECT_GT(cutin->SiblingIndex(), character->SiblingIndex());
    EXPECT_LT(cutin->SiblingIndex(), LayerManager::Get(Layer::STEEL)->SiblingIndex());
    // Only the first two of the three position values show up in the anchored position.
    EXPECT_EQ(cutin->Transform().anchoredPosition, (Platform::Vector2{-100, 50}));
    EXPECT_EQ(cutin->Transform().sizeDelta, (Platform::Vector2{120, 30}));
    EXPECT_EQ(ImageOf(cutin)->color.a, 0.25f);
    EXPECT_EQ(LayerManager::GetItem(305), LayerItem::CUTIN);
}

TEST_F(PictureLayersTest, ACutinReplacesWhateverWasOnItsLayer) {
    GameObject* sheet = NE::Sheet::LoadLayer(305, {0, 0, 0, 1});
    // The load below destroys the sheet, so its id is kept: an id can still be looked up when the
    // pointer no longer may be used.
    const uint64_t sheetId = sheet->Id();
    // Gives the old layer a record to lose. If it outlived the sheet, a later restore would find a
    // sheet's line on a layer that holds a cut-in.
    LayerManager::SetData(305, "シート表示\t5\t0/0/0/1");
    GameObject* cutin = NE::Cutin::LoadLayer(305, "05", {0, 0, 1}, 1);
    EXPECT_EQ(GameObject::FromId(sheetId), nullptr);
    EXPECT_EQ(LayerManager::Get(305), cutin);
    EXPECT_EQ(LayerManager::GetData(305), "");
}

TEST_F(PictureLayersTest, TheStillIsCentredAtItsOwnSize) {
    GameObject* still = NE::Steel::LoadLayer(1, "02", 0.75f);
    EXPECT_EQ(still->name, "Novel Layer 501");
    // The number is padded to three digits and joined to the variant: 1 and "02" give st_001_02.
    EXPECT_EQ(ImageOf(still)->sprite->name, "st_001_02");
    EXPECT_EQ(ImageOf(still)->color, (Platform::Color{1, 1, 1, 0.75f}));
    EXPECT_EQ(still->Transform().sizeDelta, (Platform::Vector2{64, 36}));
    // With the anchors in the middle of the surface, a zero offset is what centres the picture.
    EXPECT_EQ(still->Transform().anchoredPosition, (Platform::Vector2{0, 0}));
    EXPECT_EQ(still->Transform().anchorMin, (Platform::Vector2{0.5f, 0.5f}));
}

TEST_F(PictureLayersTest, ASheetCoversTheSurfaceInItsColourAndKeepsItsPictureWhenRemoved) {
    GameObject* sheet = NE::Sheet::LoadLayer(310, {1, 0, 0, 0.5f});
    const Platform::RectTransform& layout = sheet->Transform();
    EXPECT_EQ(layout.anchorMin, (Platform::Vector2{0, 0}));
    EXPECT_EQ(layout.anchorMax, (Platform::Vector2{1, 1}));
    // The anchors sit on opposite corners, so sizeDelta is the difference from the surface's size.
    // Zero makes the sheet exactly as large as the surface, whatever that size is.
    EXPECT_EQ(layout.sizeDelta, (Platform::Vector2{0, 0}));
    Image* image = ImageOf(sheet);
    EXPECT_EQ(image->color, (Platform::Color{1, 0, 0, 0.5f}));
    ASSERT_NE(image->sprite, nullptr);
    // This reference keeps the sprite object alive whatever Remove does, so the check after the
    // removal looks at the texture's surface instead, which could be released separately.
    const std::shared_ptr<Platform::Sprite> white = image->sprite;
    LayerManager::Remove(310);
    // The generated picture is shared by every sheet and stays usable.
    EXPECT_NE(white->texture->Surface(), nullptr);
    // The colour belongs to the Image and not to the picture, so a blue sheet on another layer can
    // use the very same sprite.
    EXPECT_EQ(ImageOf(NE::Sheet::LoadLayer(311, {0, 0, 1, 1}))->sprite, white);
}

TEST_F(PictureLayersTest, RemovingAPictureLayerGivesBackItsPicture) {
    NE::Cutin::LoadLayer(305, "05", {0, 0, 1}, 1);
    NE::Steel::LoadLayer(1, "02", 1);
    // Asked before the removal, so that the same question below cannot come out false merely
    // because the cut-in was never loaded.
    EXPECT_TRUE(NE::LayerPictures::IsLoaded("cutin/cutin_05", "cutin_05"));
    LayerManager::Remove(305);
    LayerManager::Remove(Layer::STEEL);
    EXPECT_FALSE(NE::LayerPictures::IsLoaded("cutin/cutin_05", "cutin_05"));
    EXPECT_FALSE(NE::LayerPictures::IsLoaded("steel/st_001_02", "st_001_02"));
}

TEST_F(PictureLayersTest, TheLoadersRecordTheirArchivesSoReleasingClosesThem) {
    NE::Background::LoadLayer("1", 1);
    NE::Cutin::LoadLayer(305, "05", {0, 0, 1}, 1);
    // Each loader keeps its own list, and the entry is the archive's name with its folder, not the
    // picture's name alone.
    EXPECT_EQ(NE::Background::I().loadedAssetBundle, std::vector<std::string>{"background/b01"});
    EXPECT_EQ(NE::Cutin::I().loadedAssetBundle, std::vector<std::string>{"cutin/cutin_05"});
    // The layer itself is not removed here, so the next load has to replace a picture whose
    // archive has already been closed.
    NE::Background::I().Unload();
    EXPECT_EQ(AssetBundleManager::LoadedAssetBundles().count("background/b01"), 0u);
    // A reopened archive gives its picture anew.
    NE::Background::LoadLayer("1", 1);
    EXPECT_EQ(ImageOf(LayerManager::Get(Layer::BACKGROUND))->sprite->name, "b01");
}

}  // namespace
}  // namespace Quenbrook::Testing

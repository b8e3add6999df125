// The layer registry: indexes, records, moves, removal, drawing order and surfaces.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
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

using NE::Layer;
using NE::LayerItem;
using NE::LayerManager;
using Platform::GameObject;
using Platform::Image;

using LayerManagerTest = LayerTest;

// Exercises the layer registry through its static calls and checks both sides of each change: what
// the registry answers and what happened to the objects on the surface. Make is the usual way in:
// it returns the image layer at an index and creates it if there is none. Objects still alive are
// compared by pointer, and removed ones are looked up by an id taken beforehand. The fixture gives
// each test an empty registry with one surface, so the indexes used in one test mean nothing to
// the next.
GameObject* Make(float index, LayerItem item = LayerItem::CHARACTER) {
    return LayerManager::Get<Image>(item, index);
}

TEST_F(LayerManagerTest, EveryOperationWithAnIndexChecksItsRange) {
    Make(303);
    // Each entry puts the tested index into one argument and keeps the others valid, so only that
    // index can be refused. Moving is tried from both ends: 310 is a free target and 303 an
    // existing source. The range calls are tried with a bad start in Remove and a bad end in
    // Fetch.
    const std::pair<const char*, std::function<void(float)>> operations[] = {
        {"Get", [](float i) { LayerManager::Get(i); }},
        {"Get<T>", [](float i) { Make(i); }},
        {"Set", [](float i) { LayerManager::Set(i, LayerItem::SHEET, GameObject::Create("x")); }},
        {"Move from", [](float i) { LayerManager::Move(i, 310); }},
        {"Move to", [](float i) { LayerManager::Move(303, i); }},
        {"Remove", [](float i) { LayerManager::Remove(i); }},
        {"Remove range", [](float i) { LayerManager::Remove(i, 400, LayerItem::ANY); }},
        {"Fetch", [](float i) { LayerManager::Fetch(0, i, LayerItem::ANY); }},
        {"SetData", [](float i) { LayerManager::SetData(i, "x"); }},
    };
    for (const auto& [name, operation] : operations) {
        EXPECT_EQ(ErrorOf<GeneralException>([&] { operation(-1); }),
                  "layer index between 0 and 10000. value=-1")
            << name;
        // Indexes are fractional, so the upper limit is tried half a step beyond 10000 and not at
        // the next whole number.
        EXPECT_EQ(ErrorOf<GeneralException>([&] { operation(10000.5f); }),
                  "layer index between 0 and 10000. value=10000.5")
            << name;
    }
    EXPECT_TRUE(LayerManager::Contains(303));  // nothing moved or removed by the refused calls
    // The queries answer for any index.
    EXPECT_FALSE(LayerManager::Contains(-1));
    EXPECT_EQ(LayerManager::GetItem(20000), LayerItem::NONE);
    EXPECT_EQ(LayerManager::GetData(-5), "");
    EXPECT_EQ(LayerManager::GetEffect(-5), "");
    // Both limits belong to the range.
    EXPECT_NO_THROW(Make(0));
    EXPECT_NO_THROW(Make(10000));
}

TEST_F(LayerManagerTest, GetCreatesAnEmptyWhiteLayerOnTheFirstSurfaceOnce) {
    GameObject* layer = Make(301, LayerItem::CUTIN);
    EXPECT_EQ(layer->name, "Novel Layer 301");
    EXPECT_EQ(layer->Parent(), canvas);
    EXPECT_EQ(layer->Transform().sizeDelta, (Platform::Vector2{0, 0}));
    EXPECT_EQ(layer->Transform().localPosition(), (Platform::Vector3{0, 0, 0}));
    EXPECT_EQ(layer->Transform().localScale, (Platform::Vector3{1, 1, 1}));
    Image* image = layer->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, Platform::Color::White());
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_EQ(LayerManager::GetItem(301), LayerItem::CUTIN);
    EXPECT_EQ(LayerManager::GetData(301), "");
    // The item counts only when the layer is created. Asking for a sheet at an occupied index
    // returns the cut-in unchanged, so a caller that needs another kind must use Set.
    EXPECT_EQ(LayerManager::Get<Image>(LayerItem::SHEET, 301), layer);
    EXPECT_EQ(LayerManager::GetItem(301), LayerItem::CUTIN);
    // The name shows the index without needless decimals: 301 stays 301, while 300.5 keeps its
    // fraction.
    EXPECT_EQ(Make(300.5f)->name, "Novel Layer 300.5");
}

TEST_F(LayerManagerTest, EmptyIndexesAnswerEmptyButGetAndSetDataRefuse) {
    EXPECT_EQ(ErrorOf<GeneralException>([] { LayerManager::Get(305); }), "not found layer. index=305");
    EXPECT_EQ(ErrorOf<GeneralException>([] { LayerManager::SetData(305, "a"); }),
              "not found layer. index=305");
    EXPECT_EQ(ErrorOf<GeneralException>([] { LayerManager::SetEffect(305, "a"); }),
              "not found layer. index=305");
    // Asking for the item of an empty index is a query and answers NONE, while Get and the two
    // setters above throw.
    EXPECT_EQ(LayerManager::GetItem(305), LayerItem::NONE);
    Make(305);
    LayerManager::SetData(305, "キャラクター表示\t5");
    LayerManager::SetEffect(305, "キャラクター更新\t5\t1/0.5");
    // The two records are stored separately; setting the effect leaves the data line alone.
    EXPECT_EQ(LayerManager::GetData(305), "キャラクター表示\t5");
    EXPECT_EQ(LayerManager::GetEffect(305), "キャラクター更新\t5\t1/0.5");
}

TEST_F(LayerManagerTest, SetReplacesTheLayerAndAdoptsTheObject) {
    GameObject* old = Make(303);
    LayerManager::SetData(303, "old line");
    // Taken before Set, which destroys the old object and leaves the pointer dangling.
    const uint64_t oldId = old->Id();
    GameObject* other = GameObject::Create("Elsewhere");
    // The figure starts under another parent and with its own name, so the checks below show that
    // Set moves it to the surface and renames it.
    GameObject* adopted = GameObject::Create("Figure", other);
    LayerManager::Set(303, LayerItem::SHEET, adopted);
    EXPECT_EQ(GameObject::FromId(oldId), nullptr);
    EXPECT_EQ(adopted->Parent(), canvas);
    EXPECT_EQ(adopted->name, "Novel Layer 303");
    EXPECT_EQ(LayerManager::Get(303), adopted);
    EXPECT_EQ(LayerManager::GetItem(303), LayerItem::SHEET);
    // The records described the layer that was replaced, so they do not pass to the new one.
    EXPECT_EQ(LayerManager::GetData(303), "");
    // The same object again keeps it and only starts its records afresh.
    LayerManager::SetData(303, "line");
    // Here the old and the new object are one. Destroying the old one as in an ordinary
    // replacement would destroy the layer being set.
    LayerManager::Set(303, LayerItem::CHARACTER, adopted);
    EXPECT_EQ(LayerManager::Get(303), adopted);
    EXPECT_EQ(LayerManager::GetData(303), "");
}

TEST_F(LayerManagerTest, MoveKeepsTheObjectAndItsRecordsUnderTheNewIndex) {
    GameObject* layer = Make(303);
    LayerManager::SetData(303, "line");
    LayerManager::SetEffect(303, "effect");
    EXPECT_EQ(LayerManager::Move(303, 310), layer);
    EXPECT_FALSE(LayerManager::Contains(303));
    EXPECT_EQ(LayerManager::Get(310), layer);
    EXPECT_EQ(layer->name, "Novel Layer 310");
    EXPECT_EQ(LayerManager::GetData(310), "line");
    EXPECT_EQ(LayerManager::GetEffect(310), "effect");
    Make(305);
    // An occupied target is refused, not overwritten, and the source stays at 310.
    EXPECT_EQ(ErrorOf<GeneralException>([] { LayerManager::Move(310, 305); }),
              "already layer. from=310,to=305");
    EXPECT_EQ(LayerManager::Get(310), layer);
    // The target is free, so the error can only concern the source, and it names that index.
    EXPECT_EQ(ErrorOf<GeneralException>([] { LayerManager::Move(320, 330); }), "not found layer. index=320");
}

TEST_F(LayerManagerTest, FetchAndRemoveSelectByRangeAndItem) {
    Make(1, LayerItem::BACKGROUND);
    Make(303, LayerItem::CHARACTER);
    Make(305, LayerItem::CUTIN);
    Make(310, LayerItem::CHARACTER);
    Make(501, LayerItem::STEEL);
    const auto keys = [](const LayerManager::LayerMap& layers) {
        std::vector<float> result;
        for (const auto& [index, info] : layers) {
            result.push_back(index);
        }
        return result;
    };
    // The map is ordered by index, so the keys come out ascending.
    EXPECT_THAT(keys(LayerManager::Fetch(300, 900, LayerItem::ANY)),
                testing::ElementsAre(303, 305, 310, 501));
    EXPECT_THAT(keys(LayerManager::Fetch(LayerItem::CHARACTER)), testing::ElementsAre(303, 310));
    // Both ends are inclusive: 310 is found at the upper end, while the character at 303 lies just
    // below the range.
    EXPECT_THAT(keys(LayerManager::Fetch(304, 310, LayerItem::CHARACTER)), testing::ElementsAre(310));
    GameObject* cutin = LayerManager::Get(305);
    const uint64_t cutinId = cutin->Id();
    // Range and item must both match. The characters at 303 and 310 lie within 300 to 400 and
    // stay.
    LayerManager::Remove(300, 400, LayerItem::CUTIN);
    EXPECT_EQ(GameObject::FromId(cutinId), nullptr);
    EXPECT_THAT(keys(LayerManager::Layers()), testing::ElementsAre(1, 303, 310, 501));
    LayerManager::Remove(LayerItem::CHARACTER);
    EXPECT_THAT(keys(LayerManager::Layers()), testing::ElementsAre(1, 501));
    LayerManager::Remove(700);  // empty: nothing
    LayerManager::Remove();
    EXPECT_TRUE(LayerManager::Layers().empty());
    // Removal takes the objects off the surface at once, not only their entries out of the
    // registry.
    EXPECT_EQ(canvas->ChildCount(), 0);
}

TEST_F(LayerManagerTest, UpdateSortDrawsInIndexOrder) {
    // The layers are made in the reverse of the expected order, so an order taken from creation
    // would fail all four checks.
    GameObject* still = Make(Layer::STEEL, LayerItem::STEEL);
    GameObject* cutin = Make(305, LayerItem::CUTIN);
    GameObject* character = Make(303);
    GameObject* background = Make(Layer::BACKGROUND, LayerItem::BACKGROUND);
    LayerManager::UpdateSort();
    EXPECT_EQ(background->SiblingIndex(), 0);
    EXPECT_EQ(character->SiblingIndex(), 1);
    EXPECT_EQ(cutin->SiblingIndex(), 2);
    EXPECT_EQ(still->SiblingIndex(), 3);
}

TEST_F(LayerManagerTest, InitializeTakesTheSurfacesAndEmptiesTheLayers) {
    Make(303);
    GameObject* second = GameObject::Create("Second");
    // The list is checked before anything is taken over: one null refuses it whole, and the old
    // surface and its layers remain. The length in the message counts the null too.
    EXPECT_EQ(ErrorOf<GeneralException>([&] {
                  LayerManager::Initialize({second, nullptr});
              }),
              "game object is null. length=2");
    EXPECT_TRUE(LayerManager::Contains(303));
    EXPECT_EQ(LayerManager::GetCanvas(303), canvas);

    LayerManager::Initialize({second, canvas});
    EXPECT_TRUE(LayerManager::Layers().empty());
    // The first surface of the list is the one that layers are created on; the second is only kept
    // in the list.
    EXPECT_EQ(LayerManager::GetCanvas(Layer::STEEL), second);
    EXPECT_EQ(Make(303)->Parent(), second);
    EXPECT_THAT(LayerManager::I().ParentCanvas(), testing::ElementsAre(second, canvas));

    // The type is spelled out because Initialize also takes a single object, and bare braces could
    // mean a null pointer as well. An empty list is accepted; the error comes only when a layer
    // has to be created.
    LayerManager::Initialize(std::vector<GameObject*>{});
    EXPECT_EQ(ErrorOf<GeneralException>([] { Make(303); }),
              "parentCanvas is none. call LayerManager::Initialize");
    EXPECT_FALSE(LayerManager::HasCanvas());
}

TEST_F(LayerManagerTest, ALayerWhoseObjectWasDestroyedIsMadeAgain) {
    GameObject* layer = Make(303);
    // Destroys the object without telling the registry, so the entry stays behind with nothing to
    // show.
    GameObject::DestroyImmediate(layer);
    // Contains looks only at the entry, while Get also needs a living object. A true answer here
    // therefore does not promise that Get succeeds.
    EXPECT_TRUE(LayerManager::Contains(303));
    EXPECT_EQ(ErrorOf<GeneralException>([] { LayerManager::Get(303); }), "not found layer. index=303");
    // The dead entry is filled again with the new item, not the one recorded before.
    GameObject* again = Make(303, LayerItem::CUTIN);
    EXPECT_EQ(LayerManager::Get(303), again);
    EXPECT_EQ(LayerManager::GetItem(303), LayerItem::CUTIN);
    EXPECT_NO_THROW(LayerManager::Remove());
}

// Which kinds of layer give their pictures back when they are removed.
TEST_F(LayerManagerTest, RemovingReleasesLoadedPicturesOnlyForPictureLayers) {
    const std::pair<LayerItem, bool> cases[] = {
        {LayerItem::BACKGROUND, true}, {LayerItem::CHARACTER, true}, {LayerItem::CUTIN, true},
        {LayerItem::STEEL, true},      {LayerItem::SHEET, false},    {LayerItem::TRANSITION, false},
        {LayerItem::WAIT, false},
    };
    for (const auto& [item, releases] : cases) {
        // An asset held here shows whether it was released, not just dropped.
        auto asset = AssetBundleManager::LoadAsset<Platform::SpriteAsset>("character/c_0001_01", "c_0001_01");
        // The previous round ended by removing 303, so this creates a new layer of the kind under
        // test.
        GameObject* layer = Make(303, item);
        Image* image = ImageOf(layer);
        image->sprite = NE::LayerPictures::Load(NE::Character::I(), "character/c_0001_01", "c_0001_01");
        // A weak pointer watches the picture without keeping it alive; a shared one would stop it
        // from expiring.
        std::weak_ptr<Platform::Sprite> picture = image->sprite;
        LayerManager::Remove(303);
        // Sheets, transitions and waits let go of the picture as well, but leave the asset behind
        // it unreleased.
        EXPECT_EQ(asset->released, releases) << int(item);
        EXPECT_EQ(image->sprite, nullptr);
        EXPECT_TRUE(picture.expired()) << int(item);  // nothing else showed it
        // Empties the picture store, so the next kind starts without anything left from this one.
        NE::LayerPictures::Reset();
    }
}

// The listener hears each change once, with the indexes before and after; refused operations tell nothing.
TEST_F(LayerManagerTest, TheListenerHearsEveryChangeOnce) {
    std::vector<std::string> heard;
    // The listener is static but refers to the local `heard`. Declared after it, this guard is
    // destroyed first and unhooks the listener before the list goes away, even when an exception
    // ends the test.
    struct Unhook {
        ~Unhook() { LayerManager::onChange = nullptr; }
    } unhook;
    LayerManager::onChange = [&](LayerManager::Change change, float index, float from) {
        // Indexed by the value of Change, so the words must keep the order of its enumerators.
        const char* names[] = {"created", "replaced", "moved", "removed"};
        // The earlier index is added only when it differs, which gives "moved 302.5 from 303" for
        // a move and just "created 303" for a new layer.
        heard.push_back(std::string(names[static_cast<int>(change)]) + " " + LayerManager::IndexText(index) +
                        (from != index ? " from " + LayerManager::IndexText(from) : ""));
    };
    // The steps build on one another and cannot be reordered. Moving 303 to 302.5 frees 303, so
    // the first Set there counts as a creation and the second as a replacement. Setting the same
    // object again is still told as a replacement. The move back is refused because 303 is
    // occupied, and the last Remove finds only 302.5.
    const std::pair<std::function<void()>, std::vector<std::string>> steps[] = {
        {[] { Make(303); }, {"created 303"}},
        {[] { Make(303); }, {}},  // already there
        {[] { LayerManager::SetData(303, "x"); }, {}},
        {[] { LayerManager::Move(303, 302.5f); }, {"moved 302.5 from 303"}},
        {[] { LayerManager::Set(303, LayerItem::SHEET, GameObject::Create("a")); }, {"created 303"}},
        {[] { LayerManager::Set(303, LayerItem::SHEET, GameObject::Create("b")); }, {"replaced 303"}},
        {[] { LayerManager::Set(303, LayerItem::SHEET, LayerManager::Get(303)); }, {"replaced 303"}},
        {[] { EXPECT_ANY_THROW(LayerManager::Move(302.5f, 303)); }, {}},
        {[] { EXPECT_ANY_THROW(Make(10001)); }, {}},
        {[] { LayerManager::Remove(303); }, {"removed 303"}},
        {[] { LayerManager::Remove(303); }, {}},
        {[] { LayerManager::Remove(); }, {"removed 302.5"}},
    };
    int step = 0;
    for (const auto& [operation, expected] : steps) {
        // Cleared before each step, so an expected empty list means that this step told nothing.
        heard.clear();
        operation();
        EXPECT_EQ(heard, expected) << "step " << step;
        ++step;
    }
}

}  // namespace
}  // namespace Quenbrook::Testing

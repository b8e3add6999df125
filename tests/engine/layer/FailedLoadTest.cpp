// Every failing load leaves the layers exactly as they were: no half-built layer, no stray object.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer/Background.h"
#include "engine/layer/Character.h"
#include "engine/layer/Cutin.h"
#include "engine/layer/LayerFixture.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/Sheet.h"
#include "engine/layer/Steel.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::Testing {
namespace {

using NE::Layer;
using NE::LayerManager;
using Platform::GameObject;
using Platform::Image;

// What a layer is: its object, records and the pictures its images show, in tree order.
using LayerState = std::tuple<uint64_t, NE::LayerItem, std::string, std::string, std::vector<const void*>>;

// Loads four good layers, runs loads that must fail one after another, and compares the registry
// and the surface before and after each. Snapshot turns the registry into plain values keyed by
// layer index, so two moments can be compared with one equality check. It holds object ids,
// records and picture addresses, but no reference to an object or picture, so taking it keeps
// nothing alive. The cases share one set of layers and one reference snapshot, so a load that
// leaves a change behind also makes the cases after it fail.
std::map<float, LayerState> Snapshot() {
    std::map<float, LayerState> state;
    for (const auto& [index, info] : LayerManager::Layers()) {
        std::vector<const void*> pictures;
        for (Image* image : info.obj()->GetComponentsInChildren<Image>(true)) {
            // Pictures are compared by address, so an equal picture loaded anew counts as a
            // change, just as a new one does. An image showing nothing adds a null, which keeps
            // the positions in tree order.
            pictures.push_back(image->sprite.get());
        }
        // The object id tells a kept layer from one rebuilt under the same index with the same
        // item and records.
        state[index] = {info.objId, info.item, info.data, info.effect, pictures};
    }
    return state;
}

class FailedLoadTest : public LayerTest {
  protected:
    // The base comes first because it writes the archives and creates the surface that these loads
    // use.
    void SetUp() override {
        LayerTest::SetUp();
        NE::Background::LoadLayer("1", 1);
        NE::Character::LoadLayer(303, "c_0001_01", 1, 0, "1-1-1", 1);
        // SetData and SetEffect refuse an index without a layer, so the records follow the load.
        // They hold text because a failed load that cleared them would go unnoticed if they were
        // empty to begin with.
        LayerManager::SetData(303, "キャラクター表示\t3\tc_0001_01\t1\t0\t1-1-1");
        LayerManager::SetEffect(303, "キャラクター更新\t3\t1/0.5");
        NE::Cutin::LoadLayer(305, "05", {0, 0, 1}, 1);
        NE::Steel::LoadLayer(1, "02", 1);
        LayerManager::UpdateSort();
    }
};

TEST_F(FailedLoadTest, NoFailingLoadChangesTheLayers) {
    struct Case {
        const char* what;
        std::function<void()> load;
        std::vector<std::string> message;  // pieces the error names
    };
    // The character loads within range aim at the occupied index 303, where a load that removed
    // the old layer before failing would show. They stop at different depths: c_0001_01 with 1-9-1
    // has its picture, template and eyebrow_01 in the archives and fails only at eye_09.
    const Case cases[] = {
        {"missing background",
         [] { NE::Background::LoadLayer("9", 1); },
         {"not found asset bundle. name=background/b09", "asset=b09"}},
        {"malformed background id", [] { NE::Background::LoadLayer("x", 1); }, {"x"}},
        {"missing character picture",
         [] { NE::Character::LoadLayer(303, "c_0009_01", 1, 0, "", 1); },
         {"name=character/c_0009_01", "asset=c_0009_01"}},
        {"missing template",
         [] { NE::Character::LoadLayer(303, "c_0007_01", 1, 0, "", 1); },
         {"fail load asset. assetBundle=character_prefab,asset=c_0007"}},
        {"missing parts archive",
         [] { NE::Character::LoadLayer(303, "c_0008_01", 1, 0, "", 1); },
         {"not found asset bundle. name=character_parts_0008", "asset=eyebrow_01"}},
        {"missing part picture",
         [] { NE::Character::LoadLayer(303, "c_0001_01", 1, 0, "1-9-1", 1); },
         {"fail load asset. assetBundle=character_parts_0001,asset=eye_09"}},
        {"wrong parts code",
         [] { NE::Character::LoadLayer(303, "c_0001_01", 1, 0, "1-1", 1); },
         {"not match parts data. master=eyebrow/eye/mouth,parts=1-1"}},
        {"malformed parts code", [] { NE::Character::LoadLayer(303, "c_0001_01", 1, 0, "1-a-1", 1); }, {"a"}},
        {"wrong size code",
         [] { NE::Character::LoadLayer(303, "c_0001_01", 5, 0, "", 1); },
         {"invalid size. value=5"}},
        {"wrong position code",
         [] { NE::Character::LoadLayer(303, "c_0001_01", 1, 7, "", 1); },
         {"invalid position code. value=7"}},
        {"character layer out of range",
         [] { NE::Character::LoadLayer(10001, "c_0001_01", 1, 0, "", 1); },
         {"layer index between 0 and 10000. value=10001"}},
        {"missing cut-in",
         [] {
             NE::Cutin::LoadLayer(305, "07", {0, 0, 1}, 1);
         },
         {"name=cutin/cutin_07", "asset=cutin_07"}},
        {"cut-in layer out of range",
         [] {
             NE::Cutin::LoadLayer(-1, "05", {0, 0, 1}, 1);
         },
         {"layer index between 0 and 10000. value=-1"}},
        {"missing still",
         [] { NE::Steel::LoadLayer(1, "09", 1); },
         {"name=steel/st_001_09", "asset=st_001_09"}},
        {"sheet layer out of range",
         [] {
             NE::Sheet::LoadLayer(20000, {1, 1, 1, 1});
         },
         {"layer index between 0 and 10000. value=20000"}},
        {"restored character with a bad size",
         [] {
             // Layer 3 in a record stands for index 303, so this restore is aimed at the character
             // already shown there.
             NE::Character::Restore({"キャラクター表示", "3", "c_0001_01", "9", "0"});
         },
         {"invalid size. value=9"}},
        {"restored sheet with a short colour",
         [] {
             // A sheet colour takes four numbers, as in 1/0/0/1; this one has three.
             NE::Sheet::Restore({"シート表示", "3", "1/1/1"});
         },
         {"invalid parameters"}},
    };
    const std::map<float, LayerState> before = Snapshot();
    // The child count catches an object left on the surface without being registered, which the
    // snapshot cannot show.
    const int children = canvas->ChildCount();
    for (const Case& c : cases) {
        // This text contains none of the expected pieces, so a load that returns normally fails
        // the check below. A new case needs a piece that is not part of it.
        std::string message = "no error";
        try {
            c.load();
        } catch (const std::exception& error) {
            message = error.what();
        }
        for (const std::string& piece : c.message) {
            EXPECT_NE(message.find(piece), std::string::npos) << c.what << ": " << message;
        }
        // Checking inside the loop names the case that made the change, and the expectations do
        // not stop the remaining cases.
        EXPECT_EQ(Snapshot(), before) << c.what;
        EXPECT_EQ(canvas->ChildCount(), children) << c.what;
    }
}

}  // namespace
}  // namespace Quenbrook::Testing

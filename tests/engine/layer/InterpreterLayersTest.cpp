// The interpreter's layer steps: set-up at a start, the timed wait's layer, the rebuild after a skip and
// the release when the scenario screen is left.
#include <gtest/gtest.h>

#include "engine/InterpreterFixture.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/Sheet.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::Testing {
namespace {

using NE::Layer;
using NE::LayerItem;
using NE::LayerManager;
using Platform::GameObject;

using InterpreterLayersTest = InterpreterFixture;

// Runs scenarios through the interpreter and then looks at the layer registry, which is static and
// so carries over from one start to the next. The tests put sheets into it directly, which gives a
// start, a restore or a release something to empty, rebuild or remove.
TEST_F(InterpreterLayersTest, AStartTakesTheScreensSurfaceAndEmptiesTheLayers) {
    Start({"NULL"});
    EXPECT_EQ(LayerManager::GetCanvas(Layer::BACKGROUND), args.parentCanvas[0]);
    NE::Sheet::LoadLayer(310, {0, 0, 0, 1});
    Start({"NULL"});
    EXPECT_TRUE(LayerManager::Layers().empty());
    EXPECT_EQ(args.parentCanvas[0]->ChildCount(), 0);
    // One null surface beside a good one is enough to refuse the start.
    args.parentCanvas.push_back(nullptr);
    EXPECT_THROW(Start({"NULL"}), GeneralException);
}

TEST_F(InterpreterLayersTest, TheTimedWaitRunsOnItsOwnLayer) {
    Run({"ウェイト|1", "NULL"});
    // Discards the steps heard up to the wait, so the last check sees only what follows it.
    Take();
    EXPECT_EQ(LayerManager::GetItem(Layer::WAIT), LayerItem::WAIT);
    EXPECT_EQ(LayerManager::Get(Layer::WAIT)->name, "Novel Layer 2");
    // Slightly longer than the wait of 1, so the layer is gone and the next command has run.
    Advance(1.1);
    EXPECT_EQ(LayerManager::GetItem(Layer::WAIT), LayerItem::NONE);
    EXPECT_EQ(Take(), (std::vector<std::string>{"exec 1 NULL", "complete"}));
}

TEST_F(InterpreterLayersTest, RestoreRebuildsTheRecordedLayers) {
    Start({"NULL", "NULL"});
    NE::NovelManager::Skip(1);
    // This sheet is made without a colour. Only the record says 1/0/0/1, so the red found after
    // Restore must come from replaying that line, whose layer 4 is index 304.
    LayerManager::Get<Platform::Image>(LayerItem::SHEET, 304);
    LayerManager::SetData(304, "シート表示\t4\t1/0/0/1");
    NE::NovelManager::Restore();
    Platform::Image* sheet = LayerManager::Get(304)->GetComponent<Platform::Image>();
    EXPECT_EQ(sheet->color, (Platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(LayerManager::GetData(304), "シート表示\t4\t1/0/0/1");
}

TEST_F(InterpreterLayersTest, ReleaseRemovesTheLayersAndTheRegistry) {
    Start({"NULL"});
    // The id is kept rather than the pointer, because the object no longer exists after Release
    // and an id can still be looked up.
    const uint64_t sheet = NE::Sheet::LoadLayer(310, {0, 0, 0, 1})->Id();
    NE::NovelManager::Release();
    EXPECT_EQ(GameObject::FromId(sheet), nullptr);
    EXPECT_FALSE(LayerManager::Exists());
    // The next scenario starts with a registry of its own.
    Start({"NULL"});
    EXPECT_TRUE(LayerManager::Layers().empty());
    EXPECT_TRUE(LayerManager::HasCanvas());
}

}  // namespace
}  // namespace Quenbrook::Testing

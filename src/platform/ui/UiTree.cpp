// Drawing-order collection shared by drawing and hit testing, so both agree on what is on top.
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace Quenbrook::Platform {

namespace {

// Flattens the object tree into one list of graphics and clip rects. Collect opens a batch for
// each active root, Walk fills it depth first, and a child canvas that sorts on its own opens a
// further batch while keeping the clip it was found under. Finish then sorts the batches and joins
// them, so it has to run after the last AddBatch.
struct Batch {
    int order = 0;
    size_t sequence = 0;
    std::vector<UiDrawItem> items;
};

class Collector {
  public:
    explicit Collector(UiDrawList& out) : out_(out) {}

    void AddBatch(GameObject& top, int clip) {
        const size_t index = batches_.size();
        auto* canvas = top.GetComponent<Canvas>();
        // Batches are passed on by index, not by reference, because Walk can add batches and so
        // move the vector's storage.
        batches_.push_back({canvas && canvas->enabled ? canvas->sortingOrder : 0, index, {}});
        Walk(top, clip, index);
    }

    void Finish() {
        // The sort is stable, so batches of equal order keep the order they were opened in.
        std::stable_sort(batches_.begin(), batches_.end(),
                         [](const Batch& a, const Batch& b) { return a.order < b.order; });
        for (Batch& batch : batches_) {
            out_.items.insert(out_.items.end(), batch.items.begin(), batch.items.end());
        }
    }

  private:
    void Walk(GameObject& object, int clip, size_t batch) {
        if (!object.activeSelf() || object.IsDestroyed()) {
            return;
        }
        for (int i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(object.GetComponentAt(i));
            if (graphic && graphic->enabled && !graphic->IsDestroyed()) {
                batches_[batch].items.push_back({graphic, clip});
            }
        }
        // The object's own graphics were added above with the outer clip, so a mask cuts its
        // children but not itself.
        if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled) {
            const Rect own = object.Transform().WorldRect();
            out_.clips.push_back(clip >= 0 ? out_.clips[size_t(clip)].Intersect(own) : own);
            clip = int(out_.clips.size() - 1);
        }
        for (int i = 0; i < object.ChildCount(); ++i) {
            GameObject& child = *object.GetChild(i);
            auto* canvas = child.GetComponent<Canvas>();
            // An inactive child goes to Walk, which returns at once, so it opens no batch.
            if (canvas && canvas->enabled && canvas->overrideSorting && child.activeSelf()) {
                AddBatch(child, clip);
            } else {
                Walk(child, clip, batch);
            }
        }
    }

    UiDrawList& out_;
    std::vector<Batch> batches_;
};

}  // namespace

void UiTree::Collect(std::span<GameObject* const> roots, UiDrawList& out) {
    out.items.clear();
    out.clips.clear();
    Collector collector(out);
    for (GameObject* root : roots) {
        if (root && root->activeSelf()) {
            collector.AddBatch(*root, -1);
        }
    }
    collector.Finish();
}

}  // namespace Quenbrook::Platform

// Layout groups: place an object's active children in a row or a grid inside its rect (each layout phase).
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/object/Component.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/LayoutElement.h"

namespace Quenbrook::Platform {

class GameObject;

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Children are anchored at the group's top-left corner and positioned from there; inactive children and
// those whose LayoutElement ignores layout are skipped.
class LayoutGroup : public Component, public ILayoutElement {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now (the layout phase does it every frame).
    virtual void Relayout() = 0;
    void OnLayout() override { Relayout(); }

  protected:
    std::vector<GameObject*> LayoutChildren() const;
    // Fraction of the free space put before the children: 0 start, 0.5 middle, 1 end (top to bottom).
    float AlignmentOnAxis(Axis axis) const;
    // Where children needing `requiredSpace` (without padding) start along `axis`, from the left or top.
    float StartOffset(Axis axis, float requiredSpace) const;
    // Positions `child` at `position` from the left (or top) edge; a size < 0 keeps its own size.
    static void SetChildAlongAxis(GameObject& child, Axis axis, float position, float size = -1);
};

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;  // true: children get their layout sizes; false: they keep theirs
    bool childControlHeight = false;
    bool childForceExpandWidth = true;  // free space is shared out among the children
    bool childForceExpandHeight = true;

    void Relayout() override;
    float MinSize(Axis axis) override { return Totals(axis).min; }
    float PreferredSize(Axis axis) override { return Totals(axis).preferred; }
    float FlexibleSize(Axis axis) override { return Totals(axis).flexible; }

  protected:
    // A vertical group is the same algorithm with the axes swapped.
    virtual bool IsVertical() const { return false; }

  private:
    struct Sizes {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };
    Sizes ChildSizes(GameObject& child, Axis axis) const;
    Sizes Totals(Axis axis) const;
    void PlaceAlong(Axis axis);
    void PlaceAcross(Axis axis);
};

class VerticalLayoutGroup : public HorizontalLayoutGroup {
  protected:
    bool IsVertical() const override { return true; }
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of `cellSize` filled along `startAxis` (row by row for Horizontal) from `startCorner`.
class GridLayoutGroup : public LayoutGroup {
  public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Relayout() override;
    float MinSize(Axis axis) override { return PreferredSize(axis); }
    float PreferredSize(Axis axis) override;

  private:
    void CellCounts(int childCount, int& columns, int& rows) const;
};

}  // namespace Quenbrook::Platform

// Row and grid placement. Sizes along the row share out free space by flexible sizes; across it, each
// child is aligned in the padded rect.
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"

namespace Quenbrook::Platform {

namespace {
// Places a group's children by writing their anchors, size and position one axis at a time. Rows
// and columns share one algorithm: ChildSizes measures a child, Totals sums the group, then
// PlaceAlong shares out the space along the line and PlaceAcross aligns each child on the other
// axis. The grid works out its column and row counts first and then places equal cells. Both end
// in StartOffset for alignment and SetChildAlongAxis for the write, and both take their children
// from LayoutChildren, whose order is the placement order.
float Get(Vector2 v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}
void Set(Vector2& v, Axis axis, float value) {
    (axis == Axis::Horizontal ? v.x : v.y) = value;
}
}  // namespace

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
    std::vector<GameObject*> children;
    for (int i = 0; i < gameObject().ChildCount(); ++i) {
        GameObject* child = gameObject().GetChild(i);
        if (child->activeSelf() && !child->IsDestroyed() && !LayoutUtility::IgnoresLayout(*child)) {
            children.push_back(child);
        }
    }
    return children;
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const {
    const int index = int(childAlignment);
    // The anchor is read as row * 3 + column: value 5 gives column 2, so 1.0 across, and row 1, so
    // 0.5 down.
    return (axis == Axis::Horizontal ? index % 3 : index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(Axis axis, float requiredSpace) const {
    const Rect r = Transform().rect();
    const bool h = axis == Axis::Horizontal;
    const float required = requiredSpace + (h ? padding.Horizontal() : padding.Vertical());
    const float available = h ? r.width : r.height;
    // In a 300 wide rect with padding 10 on both sides, 200 of content centred starts at 10 + (300
    // - 220) * 0.5 = 50. Content larger than the rect makes the free space negative, so any
    // alignment but the start one moves it back past the padding.
    return (h ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(GameObject& child, Axis axis, float position, float size) {
    RectTransform& t = child.Transform();
    if (size < 0) {
        size = Get(t.sizeDelta, axis);
    }
    const bool h = axis == Axis::Horizontal;
    // Both anchors go to the left or top edge, so sizeDelta is the plain size and the position is
    // measured from that edge.
    Set(t.anchorMin, axis, h ? 0.0f : 1.0f);
    Set(t.anchorMax, axis, h ? 0.0f : 1.0f);
    Set(t.sizeDelta, axis, size);
    // anchoredPosition places the pivot, not the edge, and y grows upwards. A child 50 high, 20
    // from the top, with pivot 0.5 gets -20 - 25 = -45.
    Set(t.anchoredPosition, axis, h ? position + size * t.pivot.x : -position - size * (1 - t.pivot.y));
}

HorizontalLayoutGroup::Sizes HorizontalLayoutGroup::ChildSizes(GameObject& child, Axis axis) const {
    const bool h = axis == Axis::Horizontal;
    const bool control = h ? childControlWidth : childControlHeight;
    const bool expand = h ? childForceExpandWidth : childForceExpandHeight;
    Sizes sizes;
    if (control) {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child that keeps its own size can't shrink, so its minimum equals its preferred size.
        sizes.min = sizes.preferred = Get(child.Transform().sizeDelta, axis);
    }
    if (expand) {
        // Applies to uncontrolled children as well: their slot grows while they keep their size
        // inside it.
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

HorizontalLayoutGroup::Sizes HorizontalLayoutGroup::Totals(Axis axis) const {
    const float pad = axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical();
    // True when `axis` runs across the line of children, where the largest child counts instead of
    // the sum.
    const bool across = IsVertical() != (axis == Axis::Vertical);
    Sizes total{pad, pad, 0};
    const std::vector<GameObject*> children = LayoutChildren();
    for (GameObject* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop adds a spacing for each child, but n children have n - 1 gaps. Three children of 50
    // with spacing 10 and padding 20 make 20 + 180 - 10 = 190.
    if (!across && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalLayoutGroup::PlaceAcross(Axis axis) {
    const Rect r = Transform().rect();
    const bool h = axis == Axis::Horizontal;
    const float size = h ? r.width : r.height;
    const float inner = size - (h ? padding.Horizontal() : padding.Vertical());
    const bool control = h ? childControlWidth : childControlHeight;
    for (GameObject* child : LayoutChildren()) {
        const Sizes s = ChildSizes(*child, axis);
        // A child takes the padded space within its own bounds. In a group 100 high with 10
        // padding above and below, a child preferring 30 gets 30 without a flexible size and 80
        // with one.
        const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
        const float start = StartOffset(axis, required);
        if (control) {
            SetChildAlongAxis(*child, axis, start, required);
        } else {
            // `required` is the slot; the child keeps its size and is aligned within it. A child
            // of 30 in a slot of 80, centred, moves by 25.
            const float offset = (required - Get(child->Transform().sizeDelta, axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(*child, axis, start + offset);
        }
    }
}

void HorizontalLayoutGroup::PlaceAlong(Axis axis) {
    const Rect r = Transform().rect();
    const bool h = axis == Axis::Horizontal;
    const float size = h ? r.width : r.height;
    const bool control = h ? childControlWidth : childControlHeight;
    const Sizes total = Totals(axis);
    float position = h ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    // Space beyond the preferred total goes to one use: with no flexible child it is left to the
    // alignment, otherwise it is divided by flexible weight. With 400 available, 300 preferred and
    // a flexible total of 2, each unit of weight is worth 50.
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0) {
            // The total already contains the padding and StartOffset adds it again, so it is taken
            // out here.
            position = StartOffset(axis, total.preferred - (h ? padding.Horizontal() : padding.Vertical()));
        } else {
            flexibleMultiplier = surplus / total.flexible;
        }
    }
    float minMaxLerp = 0;
    // Between the two totals every child grows by the same fraction: 150 available for minimum 100
    // and preferred 200 gives 0.5. Equal totals would divide by zero, and the fraction then makes
    // no difference.
    if (total.min != total.preferred) {
        minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (GameObject* child : LayoutChildren()) {
        const Sizes s = ChildSizes(*child, axis);
        // Below the minimum total the children stay at their minimum and run past the group's end.
        const float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float offset =
                (childSize - Get(child->Transform().sizeDelta, axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(*child, axis, position + offset);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children still keep
        // their shares.
        position += childSize + spacing;
    }
}

void HorizontalLayoutGroup::Relayout() {
    const Axis along = IsVertical() ? Axis::Vertical : Axis::Horizontal;
    const Axis across = IsVertical() ? Axis::Horizontal : Axis::Vertical;
    PlaceAlong(along);
    PlaceAcross(across);
}

void GridLayoutGroup::CellCounts(int childCount, int& columns, int& rows) const {
    const Rect r = Transform().rect();
    const int count = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = count;
        // Rounds up for a part-filled last row: 7 children in 3 columns need 3 rows. The small
        // subtraction keeps a division that should come out whole, such as 6 / 3, from being
        // rounded up by float error.
        rows = int(std::ceil(float(childCount) / float(columns) - 0.001f));
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = count;
        columns = int(std::ceil(float(childCount) / float(rows) - 0.001f));
    } else {
        // n cells have n - 1 gaps, so one more spacing is added before dividing: 320 wide with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps such an exact
        // fit from falling to 2.
        columns = std::max(1, int(std::floor((r.width - padding.Horizontal() + spacing.x + 0.001f) /
                                             (cellSize.x + spacing.x))));
        rows = std::max(1, int(std::floor((r.height - padding.Vertical() + spacing.y + 0.001f) /
                                          (cellSize.y + spacing.y))));
    }
    // With no children a fixed count leaves the other one at 0.
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
}

float GridLayoutGroup::PreferredSize(Axis axis) {
    const int n = int(LayoutChildren().size());
    int columns = 1;
    int rows = 1;
    if (constraint == GridConstraint::Flexible) {
        // An unconstrained grid asks for a nearly square block whatever its present rect: 5
        // children give 3 columns and 2 rows. Without children it still asks for one cell.
        columns = std::max(1, int(std::ceil(std::sqrt(float(n)))));
        rows = std::max(1, int(std::ceil(float(n) / float(columns))));
    } else {
        CellCounts(n, columns, rows);
    }
    if (axis == Axis::Horizontal) {
        return padding.Horizontal() + cellSize.x * float(columns) + spacing.x * float(columns - 1);
    }
    return padding.Vertical() + cellSize.y * float(rows) + spacing.y * float(rows - 1);
}

void GridLayoutGroup::Relayout() {
    const std::vector<GameObject*> children = LayoutChildren();
    const int n = int(children.size());
    if (n == 0) {
        return;
    }
    int columns = 1;
    int rows = 1;
    CellCounts(n, columns, rows);
    const bool rowFirst = startAxis == GridAxis::Horizontal;
    const int perMainAxis = rowFirst ? columns : rows;
    // Counts only the columns and rows in use, so alignment works on the visible block: 2 children
    // in a grid with room for 4 columns are centred as 2. The integer division rounds up, so 5
    // children in columns of 2 use 3 columns.
    const int actualColumns =
        rowFirst ? std::clamp(columns, 1, n) : std::clamp(columns, 1, (n + rows - 1) / rows);
    const int actualRows =
        rowFirst ? std::clamp(rows, 1, (n + columns - 1) / columns) : std::clamp(rows, 1, n);
    const float requiredX = float(actualColumns) * cellSize.x + float(actualColumns - 1) * spacing.x;
    const float requiredY = float(actualRows) * cellSize.y + float(actualRows - 1) * spacing.y;
    const float startX = StartOffset(Axis::Horizontal, requiredX);
    const float startY = StartOffset(Axis::Vertical, requiredY);
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // The index runs along the start axis first: with 3 columns filled by rows, child 4 lands
        // in column 1, row 1.
        int column = rowFirst ? i % perMainAxis : i / perMainAxis;
        int row = rowFirst ? i / perMainAxis : i % perMainAxis;
        // Mirrored within the used columns, so the first child takes the last used one, not the
        // last that would fit.
        if (fromRight) {
            column = actualColumns - 1 - column;
        }
        if (fromBottom) {
            row = actualRows - 1 - row;
        }
        SetChildAlongAxis(*children[size_t(i)], Axis::Horizontal,
                          startX + (cellSize.x + spacing.x) * float(column), cellSize.x);
        SetChildAlongAxis(*children[size_t(i)], Axis::Vertical,
                          startY + (cellSize.y + spacing.y) * float(row), cellSize.y);
    }
}

}  // namespace Quenbrook::Platform

#include "Tessarin/Layout/VTreeMaker.h"

#include "Tessarin/Layout/KeptList_p.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/MakerOutline.h"

#include <algorithm>
#include <array>
#include <new>

namespace kvx::nsLayout {

namespace {
constexpr int halfInch = 72;
constexpr int barInset = 12; ///< the bar point keeps 1/12 inch inside the outer drops
constexpr int vTreeMakerMostRows = 2;
} // namespace

CVTreeMaker::CVTreeMaker(IContour *contour, int code, CLayoutArena &arena)
    : CLayoutMaker(contour, code, arena)
    , rows(std::uint8_t(code >= 3 && code <= 5 ? 2 : 1))
{}

CVTreeMaker::~CVTreeMaker() = default;

CLayoutMaker *CVTreeMaker::AnchorOf(CLayoutMaker *child) const
{
    if (!demoteAnchors)
        return nullptr;
    for (const auto &[demoted, anchor] : *demoteAnchors)
        if (demoted == child)
            return anchor;
    return nullptr;
}

void CVTreeMaker::Prepare()
{
    CLayoutMaker::Prepare();
    prepareDemoted();
}

void CVTreeMaker::prepareDemoted()
{
    const int count = ChildCount();
    // Without a demoted child (known since the children were added) there is nothing to
    // search for: the walk over every child, each out of the cache in a wide branch, is left.
    const bool anyDemoted = answer(cbDemotedChild);
    int leading = 0;
    while (anyDemoted && leading < count && m_children[size_t(leading)]->ContourIsDemoteGroup())
        ++leading;
    if (count > 0 && leading == count) {
        m_leading = 0;
        m_normalEnd = count;
        if (Context()->m_firstPass)
            for (CLayoutMaker *child : m_children)
                child->Contour()->DemoteLevel(1);
        extraBottom = halfInch;
    } else {
        m_leading = leading;
        m_normalEnd = anyDemoted ? leading : count;
        while (m_normalEnd < count && !m_children[size_t(m_normalEnd)]->ContourIsDemoteGroup())
            ++m_normalEnd;
    }
    rows = std::uint8_t(std::min(int(rows), m_normalEnd - m_leading));
    clearDemoteAnchors();
    if (m_leading > 0 || m_normalEnd < count)
        anchorDemoted();
}

void CVTreeMaker::anchorDemoted()
{
    const int count = ChildCount();
    std::vector<CLayoutMaker *> list;
    auto anchorFor = [&](CLayoutMaker *child, bool fromRight) {
        const int wanted = std::max<long>(1, child->Contour()->DemoteLevel());
        list.clear();
        child->CollectEdge(wanted, 0, list, fromRight);
        CLayoutMaker *anchor = nullptr;
        if (int(list.size()) > wanted) {
            anchor = list.back()->Parent();
            list.pop_back();
        } else if (!list.empty()) {
            anchor = list.back();
        }
        if (Context()->m_firstPass)
            child->Contour()->DemoteLevel(long(list.size()));
        if (!demoteAnchors) {
            using SAnchors = std::pmr::vector<std::pair<CLayoutMaker *, CLayoutMaker *>>;
            void *memory = m_arena->Resource()->allocate(sizeof(SAnchors), alignof(SAnchors));
            demoteAnchors = new (memory) SAnchors(m_arena->Resource());
        }
        demoteAnchors->emplace_back(child, anchor);
    };
    for (int i = 0; i < m_leading; ++i)
        anchorFor(m_children[size_t(i)], false);
    for (int i = m_normalEnd; i < count; ++i)
        anchorFor(m_children[size_t(i)], true);
}

void CVTreeMaker::Measure()
{
    CLayoutMaker::Measure();
    if (upDrillIndex() > 0)
        setBottomSpacing(std::max(BottomSpacing(), ToUnits(Context()->m_drillSize.cy)));
    setBottomSpacing(BottomSpacing() + extraBottom);
}

void CVTreeMaker::CollectEdge(int lastDepth, int depth, std::vector<CLayoutMaker *> &list,
                              bool fromRight)
{
    if (m_children.empty() || !m_children[0]->ContourIsGroup()) {
        CLayoutMaker::CollectEdge(lastDepth, depth, list, fromRight);
        return;
    }
    PushPending();
    if (!fromRight) {
        for (int i = m_leading; i < m_normalEnd; ++i)
            m_children[size_t(i)]->CollectEdge(lastDepth, depth, list, fromRight);
    } else {
        for (int i = m_normalEnd - 1; i >= m_leading; --i)
            m_children[size_t(i)]->CollectEdge(lastDepth, depth, list, fromRight);
    }
}

void CVTreeMaker::placeDemoted(CLayoutMaker *child, int fallbackDepth, bool lastSide)
{
    child->Offset(-child->ConnectionPoint().x, -child->BoxRect().top, true);
    CLayoutMaker *anchor = AnchorOf(child);
    const int depth = anchor ? anchor->EdgeDrop(child, this, lastSide) : fallbackDepth;
    child->StretchTo(std::max(0, depth));
    const int gap = HSpacing() + SideAllowance().cx;
    const int shift = PlaceOutlinesRightOf(*child, m_branchOutline, gap, true);
    child->Offset(shift, 0, true);
}

void CVTreeMaker::storeOwn(EStore orientation, int height)
{
    CLayoutMaker::storeOwn(orientation, height);
    if (displaced) {
        displaced = false;
        m_contour->Displacement(-ToInches(m_barShift), ToInches(m_barDrop));
    }
}

void CVTreeMaker::Arrange(CLayoutInfo *)
{
    const int count = ChildCount();
    if (count == 0)
        return;
    // One or two rows (styles 3 to 5).
    const int rowCount = std::clamp(int(rows), 1, vTreeMakerMostRows);
    // The grid's children (m_leading to m_normalEnd), one entry each: its row in its column
    // while the rows are measured, then the offset that takes it to its place in the row.
    // Columns hold rowCount consecutive subordinates; one with a branch of its own stands in
    // a column alone, so that no two branches hang into the same room below the grid; a
    // column starts at an entry of row 0. Every child is moved once, at the end, by its
    // offset and the tree's: the steps between read only the outlines handed to the
    // columns, which take the offset with them. The scratch list is the arena's, sized
    // once: a tree of a million makers makes no heap calls.
    CKeptList<std::pair<int, int>> keptGrid(m_arena->RangeListSlot());
    std::vector<std::pair<int, int>> &grid = keptGrid.Items();
    grid.reserve(size_t(std::max(0, m_normalEnd - m_leading)));
    std::array<int, vTreeMakerMostRows> rowHeight{}, rowMargin{};
    rowMargin.fill(-1);
    int deepest = 0;
    const int alignment = Context()->m_alignment;
    {
        int row = 0;
        bool columnBranch = false; ///< the first child of the column has a branch
        for (int i = m_leading; i < m_normalEnd; ++i) {
            const CLayoutMaker &child = *m_children[size_t(i)];
            const bool branch = child.HasBranchOutline();
            if (grid.empty() || row + 1 >= rowCount || columnBranch || branch) {
                row = 0;
                columnBranch = branch;
            } else {
                ++row;
            }
            grid.emplace_back(row, 0);
            const size_t r = size_t(row);
            rowHeight[r] = std::max(rowHeight[r], int(child.BoxOutline().Rect().height()));
            if (branch)
                deepest = std::max(deepest, int(child.BranchOutline().Rect().height()));
            const CRect &box = child.BoxRect();
            const int margin = alignment == 3 ? box.bottom - child.ConnectionPoint().y
                                              : child.ConnectionPoint().y - box.top;
            rowMargin[r] = rowMargin[r] < 0 ? margin : std::min(rowMargin[r], margin);
        }
    }
    int sum = 0;
    for (int row = 0; row < rowCount; ++row)
        sum += rowHeight[size_t(row)];

    for (int i = 0; i < m_leading; ++i)
        placeDemoted(m_children[size_t(i)], deepest, false);

    const int gap = HSpacing() + SideAllowance().cx;
    const int vSpacing = VSpacing();
    const int stretchedTo = (rowCount - 1) * vSpacing + sum;
    const std::array<int, vTreeMakerMostRows> rowTop{0, rowHeight[0] + vSpacing};
    const int upDrill = upDrillIndex();
    const int drillWidth = upDrill >= 0 ? ToUnits(Context()->m_drillSize.cx) : 0;
    // The up-drill's drop, split about the connection point: its left half (rounded as
    // -width / 2 rounds) and the rest, asked for the one column that holds it.
    const int drillLeft = -drillWidth / 2, drillRight = drillWidth + drillLeft;
    // Readies a column's children as they will stand in it (the column's top at 0, each
    // child's connection point at x 0), without moving them: each child's offset goes to
    // `grid`, and what is added to its outlines is added where it stands now. `moveColumn`
    // then hands their outlines to the column with that offset.
    auto readyColumn = [&](int start, int end) {
        for (int i = start; i < end; ++i) {
            CLayoutMaker &child = *m_children[size_t(i)];
            const size_t row = size_t(i - start);
            const int h = rowHeight[row];
            const int y = rowTop[row];
            const CRect &box = child.BoxRect();
            const int dx = -child.ConnectionPoint().x;
            int dy;
            if (alignment == 2) {
                dy = h + y - (h + box.top + box.bottom) / 2;
            } else if (alignment == 3) {
                dy = y + h - box.bottom;
                child.SetConnectFromBottom(rowMargin[row]);
            } else {
                dy = y - box.top;
                child.SetConnectFromTop(rowMargin[row]);
            }
            const bool drill = start == upDrill;
            child.AddToBoxOutline(
                {(drill ? drillLeft : 0) - dx, -dy, (drill ? drillRight : 0) - dx, box.top});
            if (child.HasBranchOutline())
                child.StretchTo(stretchedTo - (box.top + dy));
            grid[size_t(i - m_leading)] = {dx, dy};
        }
    };
    auto moveColumn = [&](int start, int end, CMakerOutline &column) {
        for (int i = start; i < end; ++i) {
            const auto &[dx, dy] = grid[size_t(i - m_leading)];
            m_children[size_t(i)]->MoveOutlinesInto(dx, dy, column, true);
        }
    };
    // The end of the column that starts at `start` (read before the column is filled).
    auto columnEnd = [&](int start) {
        int end = start + 1;
        while (end < m_normalEnd && grid[size_t(end - m_leading)].first != 0)
            ++end;
        return end;
    };
    // While the row holds single boxes without branches, from the first column on, the left
    // bound of its outline runs without a gap from its top: each box's side from the row's
    // top, and below it the side of the box before that reaches lower.
    bool rowOfBoxes = false;
    // (Asked before the column is filled, which hands the child's outlines on.)
    auto singleBox = [this](int start, int end) {
        return end - start == 1 && !m_children[size_t(start)]->HasBranchOutline();
    };
    // A column of one box stays a rectangle; a larger one is made in `columnBounds`, the
    // same for every column (each column's are handed to the branch outline, and it is
    // emptied before the next).
    CLayoutRects columnBounds(&m_arena->Pool());
    for (int start = m_leading; start < m_normalEnd;) {
        const int end = rowCount == 1 ? start + 1 : columnEnd(start);
        if (m_branchOutline.IsEmpty()) {
            // Nothing to keep clear of (the first column, no demoted group before it): an
            // empty outline that absorbs a column is that column, so the column is gathered
            // in the branch outline itself.
            const bool single = singleBox(start, end);
            readyColumn(start, end);
            moveColumn(start, end, m_branchOutline);
            rowOfBoxes = single && m_branchOutline.IsRect();
            start = end;
            continue;
        }
        const bool besideBoxes = rowOfBoxes && singleBox(start, end);
        readyColumn(start, end);
        // A column is placed as a whole, so that its boxes stay one above the other.
        int shift = 0;
        CLayoutMaker &head = *m_children[size_t(start)];
        // A box beside the row of boxes, its outline still its rectangle: the column would be
        // that rectangle, so the rectangle is placed without it (most columns of a wide
        // branch). Where the row refuses it, the column is made and absorbed by the distance
        // already found.
        const bool rectOnly = besideBoxes && m_branchOutline.IsMade() && head.BoxOutline().IsRect();
        bool placed = false;
        if (rectOnly) {
            const auto &[dx, dy] = grid[size_t(start - m_leading)];
            placed = m_branchOutline.PlaceRectRightOfAll(head.BoxOutline().Rect(),
                                                         columnBounds.Pool(), dx, dy, gap, shift);
            if (placed)
                head.ReleaseBoxOutline();
        }
        if (!placed) {
            CMakerOutline column(columnBounds);
            moveColumn(start, end, column);
            if (!rectOnly) {
                m_branchOutline.Distance(column, shift, gap);
                placed = besideBoxes && m_branchOutline.AbsorbRectRightOfAll(column, shift, 0);
            }
            if (!placed) {
                m_branchOutline.Absorb(column, shift, 0);
                rowOfBoxes = false;
            }
            if (column.IsMade())
                columnBounds.Reset(true);
        }
        for (int i = start; i < end; ++i)
            grid[size_t(i - m_leading)].first += shift;
        start = end;
    }

    for (int i = m_normalEnd; i < count; ++i)
        placeDemoted(m_children[size_t(i)], deepest, true);

    // Where a child's box will stand across, before the tree's own offset.
    auto offsetX = [&](int i) {
        return i >= m_leading && i < m_normalEnd ? grid[size_t(i - m_leading)].first : 0;
    };
    const CLayoutMaker &first = *m_children.front();
    const CLayoutMaker &last = *m_children.back();
    const int firstX = offsetX(0), lastX = offsetX(count - 1);
    const int f = (first.BoxRect().left + firstX + first.BoxRect().right + firstX) / 2;
    const int g = (last.BoxRect().left + lastX + last.BoxRect().right + lastX) / 2;
    int r = first.ConnectionPoint().x + firstX;
    if (count > 1) {
        int target = BottomAllowance().cx;
        if (target == 0) {
            const CRect &branch = m_branchOutline.Rect();
            switch (m_style) {
            case 0:
            case 3: target = (branch.left + branch.right) / 2; break;
            case 1:
            case 4: target = branch.right; break;
            case 2:
            case 5: target = branch.left; break;
            case 20: target = (f + g) / 2; break;
            default: target = 0; break;
            }
        }
        const int u = g - f < 2 * barInset ? (g - f) / 2 : barInset;
        r = std::clamp(target, std::min(f + u, g - u), std::max(f + u, g - u));
        // Only the stored chart reads the displacement: where this tree is stored in the
        // same pass, its store hands it over while it writes the contour's extents, and the
        // walk up the tree touches no contour of a manager for it.
        if (Context()->m_writeAtStore && !m_arena->HasFinishingMakers()) {
            m_barShift = m_connect.x - r;
            m_barDrop = BottomAllowance().cy;
            displaced = true;
        } else {
            m_contour->Displacement(-ToInches(m_connect.x - r), ToInches(BottomAllowance().cy));
        }
    }
    const int dx = m_connect.x - r;
    const int dy = m_bottomPoint.y + TopSpacing() + BottomAllowance().cy + BottomSpacing();
    for (int i = 0; i < m_leading; ++i)
        m_children[size_t(i)]->Offset(dx, dy, true);
    for (int i = m_leading; i < m_normalEnd; ++i) {
        const auto &[x, y] = grid[size_t(i - m_leading)];
        m_children[size_t(i)]->Offset(x + dx, y + dy, true);
    }
    for (int i = std::max(m_leading, m_normalEnd); i < count; ++i)
        m_children[size_t(i)]->Offset(dx, dy, true);
    m_branchOutline.Offset(dx, dy);
    m_stemEnd = m_bottomPoint.y + TopSpacing() + BottomAllowance().cy;
    m_branchOutline.AddRectOnTop({f + dx, m_stemEnd, g + dx, m_stemEnd + BottomSpacing()});
    m_branchOutline.AddRectOnTop({m_bottomPoint.x, m_bottomPoint.y, m_bottomPoint.x, m_stemEnd});
}

} // namespace kvx::nsLayout

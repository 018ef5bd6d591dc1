#include "Tessarin/Layout/VTreeMaker.h"

#include "Tessarin/Layout/KeptList_p.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/MakerOutline.h"
#include "Tessarin/LayoutInterfaces.h"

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

void CVTreeMaker::Arrange(CLayoutInfo *)
{
    const int count = ChildCount();
    if (count == 0)
        return;
    // One or two rows (styles 3 to 5).
    const int rowCount = std::clamp(int(rows), 1, vTreeMakerMostRows);
    // Columns of rowCount consecutive subordinates; one with a branch of its own stands in a
    // column alone, so that no two branches hang into the same room below the grid. The
    // scratch list is the arena's, sized once: a tree of a million makers makes no heap calls.
    CKeptList<std::pair<int, int>> keptColumns(m_arena->RangeListSlot());
    std::vector<std::pair<int, int>> &columns = keptColumns.Items();
    columns.reserve(size_t(m_normalEnd - m_leading));
    for (int i = m_leading; i < m_normalEnd; ++i) {
        const bool alone = rowCount > 1 && m_children[size_t(i)]->HasBranchOutline();
        const bool full =
            columns.empty() || columns.back().second - columns.back().first >= rowCount ||
            (rowCount > 1 && m_children[size_t(columns.back().first)]->HasBranchOutline());
        if (full || alone)
            columns.emplace_back(i, i + 1);
        else
            ++columns.back().second;
    }
    std::array<int, vTreeMakerMostRows> rowHeight{}, rowMargin{};
    rowMargin.fill(-1);
    int deepest = 0;
    const int alignment = Context()->m_alignment;
    for (const auto &[start, end] : columns) {
        for (int i = start; i < end; ++i) {
            const CLayoutMaker &child = *m_children[size_t(i)];
            const size_t row = size_t(i - start);
            rowHeight[row] = std::max(rowHeight[row], int(child.BoxOutline().Rect().height()));
            if (child.HasBranchOutline())
                deepest = std::max(deepest, int(child.BranchOutline().Rect().height()));
            const int margin = alignment == 3
                                   ? child.BoxRect().bottom - child.ConnectionPoint().y
                                   : child.ConnectionPoint().y - child.BoxRect().top;
            rowMargin[row] = rowMargin[row] < 0 ? margin : std::min(rowMargin[row], margin);
        }
    }
    int sum = 0;
    for (int row = 0; row < rowCount; ++row)
        sum += rowHeight[size_t(row)];

    for (int i = 0; i < m_leading; ++i)
        placeDemoted(m_children[size_t(i)], deepest, false);

    const int gap = HSpacing() + SideAllowance().cx;
    auto fillColumn = [&](int start, int end, CMakerOutline &column) {
        int y = 0;
        for (int i = start; i < end; ++i) {
            CLayoutMaker &child = *m_children[size_t(i)];
            const size_t row = size_t(i - start);
            const int h = rowHeight[row];
            const CRect &box = child.BoxRect();
            const int dx = -child.ConnectionPoint().x;
            if (alignment == 2) {
                child.Offset(dx, h + y - (h + box.top + box.bottom) / 2, true);
            } else if (alignment == 3) {
                child.Offset(dx, y + h - box.bottom, true);
                child.SetConnectFromBottom(rowMargin[row]);
            } else {
                child.Offset(dx, y - box.top, true);
                child.SetConnectFromTop(rowMargin[row]);
            }
            y += h + VSpacing();
            int dropWidth = 0;
            if (start == upDrillIndex())
                dropWidth = ToUnits(Context()->m_drillSize.cx);
            child.AddToBoxOutline({-dropWidth / 2, 0, dropWidth - dropWidth / 2,
                                   child.BoxRect().top});
            if (child.HasBranchOutline())
                child.StretchTo((rowCount - 1) * VSpacing() + sum - child.BoxRect().top);
            child.MoveOutlinesInto(0, 0, column, true);
        }
    };
    // While the row holds single boxes without branches, from the first column on, the left
    // bound of its outline runs without a gap from its top: each box's side from the row's
    // top, and below it the side of the box before that reaches lower.
    bool rowOfBoxes = false;
    // (Asked before the column is filled, which hands the child's outlines on.)
    auto singleBox = [this](int start, int end) {
        return end - start == 1 && !m_children[size_t(start)]->HasBranchOutline();
    };
    for (const auto &[start, end] : columns) {
        if (m_branchOutline.IsEmpty()) {
            // Nothing to keep clear of (the first column, no demoted group before it): an
            // empty outline that absorbs a column is that column, so the column is gathered
            // in the branch outline itself.
            const bool single = singleBox(start, end);
            fillColumn(start, end, m_branchOutline);
            rowOfBoxes = single && m_branchOutline.IsRect();
            continue;
        }
        const bool besideBoxes = rowOfBoxes && singleBox(start, end);
        // A column of one box stays a rectangle; a larger one is made in `columnBounds`.
        CLayoutRects columnBounds(&m_arena->Pool());
        CMakerOutline column(columnBounds);
        fillColumn(start, end, column);
        // A column is placed as a whole, so that its boxes stay one above the other.
        int shift = 0;
        m_branchOutline.Distance(column, shift, gap);
        if (!(besideBoxes && m_branchOutline.AbsorbRectRightOfAll(column, shift, 0))) {
            m_branchOutline.Absorb(column, shift, 0);
            rowOfBoxes = false;
        }
        for (int i = start; i < end; ++i)
            m_children[size_t(i)]->Offset(shift, 0, true);
    }

    for (int i = m_normalEnd; i < count; ++i)
        placeDemoted(m_children[size_t(i)], deepest, true);

    const CLayoutMaker &first = *m_children.front();
    const CLayoutMaker &last = *m_children.back();
    const int f = (first.BoxRect().left + first.BoxRect().right) / 2;
    const int g = (last.BoxRect().left + last.BoxRect().right) / 2;
    int r = first.ConnectionPoint().x;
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
        m_contour->Displacement(-ToInches(m_connect.x - r), ToInches(BottomAllowance().cy));
    }
    const int dx = m_connect.x - r;
    const int dy = m_bottomPoint.y + TopSpacing() + BottomAllowance().cy + BottomSpacing();
    for (CLayoutMaker *child : m_children)
        child->Offset(dx, dy, true);
    m_branchOutline.Offset(dx, dy);
    m_stemEnd = m_bottomPoint.y + TopSpacing() + BottomAllowance().cy;
    m_branchOutline.AddRectOnTop({f + dx, m_stemEnd, g + dx, m_stemEnd + BottomSpacing()});
    m_branchOutline.AddRectOnTop({m_bottomPoint.x, m_bottomPoint.y, m_bottomPoint.x, m_stemEnd});
}

} // namespace kvx::nsLayout

#include "Tessarin/Layout/MultiColumnTreeMaker.h"

#include "Tessarin/Layout/FreeFormMaker.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/MakerOutline.h"
#include "Tessarin/Layout/SplitEven.h"

#include <algorithm>
#include <cstdlib>

namespace kvx::nsLayout {

namespace {

int treeColumnsFor(int code)
{
    if ((code & 0x1F) == 9)
        return 4;
    if ((code & 0xFF16) == 0x116)
        return 2 * CMultiColumnMaker::CountOf(code);
    return 2;
}

} // namespace

CMultiColumnTreeMaker::CMultiColumnTreeMaker(IContour *contour, int code, CLayoutArena &arena)
    : CMultiColumnMaker(contour, code, arena)
    , columnsPerRow(treeColumnsFor(code))
    , rowOffsets(arena.Resource())
{}

CMultiColumnTreeMaker::~CMultiColumnTreeMaker()
{
    rowOffsets.clear();
}

int CMultiColumnTreeMaker::ColumnCount() const
{
    return std::min(ChildCount(), columnsPerRow);
}

void CMultiColumnTreeMaker::Arrange(CLayoutInfo *info)
{
    rowOffsets.clear();
    CMultiColumnMaker::Arrange(info);
}

void CMultiColumnTreeMaker::PlaceColumns()
{
    const int n = ChildCount(), c = columns();
    const int rows = (n + c - 1) / c;
    const int lastRowStart = (rows - 1) * c;
    const int half = (c + 1) / 2;
    const int shift = LastRowShift();
    const int cx = m_connect.x;
    CBoundPool &pool = m_arena->Pool();
    CLayoutRects trunk(&pool), lastRow(&pool);
    CLayoutRects leftBoxes(&pool), leftBranches(&pool), rightBoxes(&pool), rightBranches(&pool);
    trunk.SetRect({cx, m_bottomPoint.y, cx,
                   m_bottomPoint.y + std::max(0, rowOffsets.back() - BottomSpacing())});
    // Every child first stands with its connection x at 0: the column tests below then give
    // each column's x directly.
    for (CLayoutMaker *child : m_children)
        child->Offset(-child->ConnectionPoint().x, 0, true);
    // The children of one column, top to bottom (the last row's after the shift).
    std::vector<CLayoutMaker *> column;
    const int fullRows = n / c;
    auto collect = [&](int col) {
        column.clear();
        for (int row = 0; row < fullRows; ++row)
            column.push_back(m_children[size_t(row * c + col)]);
        const int position = col - shift;
        if (fullRows < rows && position >= 0 && fullRows * c + position < n)
            column.push_back(m_children[size_t(fullRows * c + position)]);
    };
    auto isLast = [&](const CLayoutMaker *child) { return child->Index() >= lastRowStart; };
    // A column is gathered apart (its rows one below the other: splices), tested against
    // what its half holds at the cost of the shorter outline, and joined in one step.
    auto place = [&](int start, CLayoutRects &boxes, CLayoutRects &branches) {
        CLayoutRects columnBoxes(&pool), columnBranches(&pool), columnLast(&pool);
        for (CLayoutMaker *child : column) {
            const int row = child->Index() / c;
            const int bar = m_bottomPoint.y + rowOffsets[size_t(row)] - BottomSpacing();
            const CRect line{0, bar, 0, std::max(bar, child->BoxRect().top)};
            CLayoutRects &branchesTo = isLast(child) ? columnLast : columnBranches;
            const CMakerOutline &outline = child->BoxOutline();
            const bool wasRect = outline.IsRect();
            const CRect box = outline.Rect();
            child->AddToBoxOutline(line);
            if (wasRect && !outline.IsMade() && !outline.IsRect() && box.top < box.bottom) {
                // The box with its drop line on top (neither made into bounds): both go below
                // what the column holds, the line first, as the outline's own hand-over
                // would leave them, without a temporary outline of the two.
                columnBoxes.AddRect(line);
                columnBoxes.AddRect(box);
                child->EditBoxOutline().ReleaseSegments();
                if (!child->BranchOutline().IsEmpty())
                    child->EditBranchOutline().AbsorbInto(branchesTo, 0, 0);
            } else {
                child->MoveOutlinesApart(0, 0, columnBoxes, branchesTo);
            }
        }
        int x = start;
        boxes.Distance(columnBoxes, x, HSpacing());
        branches.Distance(columnBranches, x, GroupDistance());
        lastRow.Distance(columnLast, x, GroupDistance());
        boxes.Absorb(columnBoxes, x, 0);
        branches.Absorb(columnBranches, x, 0);
        lastRow.Absorb(columnLast, x, 0);
        for (CLayoutMaker *child : column)
            child->Offset(x, 0, true);
    };
    for (int col = 0; col < half; ++col) {
        collect(col);
        place(0, leftBoxes, leftBranches);
    }
    // The left half then keeps clear of the trunk.
    int left = HSpacing() + leftBoxes.Rect().right - cx;
    if (!leftBranches.IsEmpty()) {
        int needed = 0;
        if (leftBranches.Distance(trunk, needed, HSpacing()))
            left = std::max(left, needed);
    }
    auto moveLeftHalf = [&](int dx) {
        for (CLayoutMaker *child : m_children)
            if (ColumnOf(child->Index()) < half)
                child->Offset(dx, 0, true);
        leftBoxes.Offset(dx, 0);
        leftBranches.Offset(dx, 0);
        lastRow.Offset(dx, 0);
    };
    moveLeftHalf(-left);
    int innermostLeft = cx, innermostRight = cx;
    for (const CLayoutMaker *child : m_children)
        if (ColumnOf(child->Index()) == half - 1)
            innermostLeft = child->ConnectionPoint().x;
    for (int col = half; col < c; ++col) {
        collect(col);
        if (column.empty())
            continue;
        int start = 0;
        for (CLayoutMaker *child : column) {
            const int reach = isLast(child) ? child->BoxOutline().Rect().left
                                            : child->OutlineLeft(true);
            start = std::max(start, -reach + cx + HSpacing());
        }
        place(start, rightBoxes, rightBranches);
        if (col == half)
            innermostRight = column.front()->ConnectionPoint().x;
    }
    if (!rightBoxes.IsEmpty()) {
        int rightmostLeft = leftBoxes.Rect().right;
        if (!leftBranches.IsEmpty())
            rightmostLeft = std::max(rightmostLeft, int(leftBranches.Rect().right));
        int leftmostRight = rightBoxes.Rect().left;
        if (!rightBranches.IsEmpty())
            leftmostRight = std::min(leftmostRight, int(rightBranches.Rect().left));
        const int slack = leftmostRight - rightmostLeft - 2 * HSpacing();
        if (slack > 0) {
            int l = cx - innermostLeft;
            int r = innermostRight - cx - slack;
            const int before = l;
            SplitEven(l, r, slack);
            if (l != before) {
                const int dx = before - l;
                for (CLayoutMaker *child : m_children)
                    child->Offset(dx, 0, true);
                for (CLayoutRects *outline :
                     {&leftBoxes, &leftBranches, &rightBoxes, &rightBranches, &lastRow})
                    outline->Offset(dx, 0);
            }
        }
    }
    m_branchOutline.AddRect(trunk.Rect());
    for (CLayoutRects *outline :
         {&leftBranches, &leftBoxes, &rightBranches, &rightBoxes, &lastRow})
        m_branchOutline.Absorb(*outline);
}

void CMultiColumnTreeMaker::MakeSegments()
{
    if (auto *freeForm = static_cast<CFreeFormMaker *>(FreeFormMaker()))
        freeForm->RemoveArrivalSides(CFreeFormMaker::sBottom);
    const int n = ChildCount();
    if (n == 0 || rowOffsets.empty()) {
        rowOffsets.clear();
        FinishSegments(true);
        return;
    }
    m_pending = nullptr;
    for (int row = int(rowOffsets.size()) - 1; row >= 0; --row)
        ConnectRow(row);
    if (m_pending) {
        m_pending->AutoSArw(m_kind != kGroup);
        m_pending->StartCap(capRound);
    }
    rowOffsets.clear();
    FinishSegments(true);
}

void CMultiColumnTreeMaker::ConnectRow(int row)
{
    const int n = ChildCount(), c = columns();
    const int half = (c + 1) / 2;
    const int start = row * c, end = std::min(n, start + c);
    const double barY = ToInches(m_bottomPoint.y + rowOffsets[size_t(row)] - BottomSpacing());
    const double centreX = CentrePt().x;
    int inner = start; // the first right child
    while (inner < end && ColumnOf(inner) < half)
        ++inner;
    auto joinChild = [&](CLayoutMaker &child, double nextX, bool outermost) {
        if (auto *freeForm = static_cast<CFreeFormMaker *>(child.AsFreeFormMaker())) {
            const bool isLeft = child.Index() < inner;
            int sides = CFreeFormMaker::sBottom;
            if (outermost)
                sides |= isLeft ? CFreeFormMaker::sLeft : CFreeFormMaker::sRight;
            const int away = std::abs(child.ConnectionPoint().x - m_connect.x);
            if (row == 0 && away > 7 && away > HSpacing() / 2)
                sides |= CFreeFormMaker::sTop;
            freeForm->AddLeaveSides(sides);
            freeForm->SetSidePair(CFreeFormMaker::sBottom, CFreeFormMaker::sTop);
        }
        ISegment *previousBar = m_pending;
        ISegment *const outer = previousBar; // the bar towards the outer children
        const CDPoint top = child.TopPt();
        ISegment *drop = child.IncomingThrough(this, {top.x, barY}, top);
        if (drop && !drop->PrevSegment()) {
            drop->PrevSegment(previousBar);
            previousBar = nullptr;
        }
        m_pending = drop;
        if (ISegment *bar = NewSegment(2, &child)) {
            bar->Segment(nextX, barY, child.CentrePt().x, barY);
            JoinSecondChain(bar, previousBar);
            // The bar carries the lines to this child and to the outer ones.
            ShareLineCond(bar, {drop, outer});
            m_pending = bar;
        } else if (drop) {
            JoinSecondChain(drop, previousBar);
        } else {
            m_pending = previousBar;
        }
    };
    ISegment *lower = m_pending; // the trunk piece of the row below
    m_pending = nullptr;
    for (int i = start; i < inner; ++i) {
        const double nextX = i + 1 < inner ? m_children[size_t(i + 1)]->CentrePt().x : centreX;
        joinChild(*m_children[size_t(i)], nextX, i == start);
    }
    ISegment *leftSide = m_pending;
    m_pending = nullptr;
    for (int i = end - 1; i >= inner; --i) {
        const double nextX = i - 1 >= inner ? m_children[size_t(i - 1)]->CentrePt().x : centreX;
        joinChild(*m_children[size_t(i)], nextX, i == end - 1);
    }
    ISegment *rightSide = m_pending;
    ISegment *chains[3] = {leftSide, rightSide, lower};
    ISegment *first = nullptr;
    for (ISegment *chain : chains)
        if (chain && !first)
            first = chain;
    m_pending = first;
    ISegment *trunk = nullptr;
    if (row == 0) {
        trunk = NewSegment(0, nullptr);
        if (trunk)
            trunk->Segment(BottomPt().x, BottomPt().y, centreX, barY);
    } else {
        const double upper =
            ToInches(m_bottomPoint.y + rowOffsets[size_t(row - 1)] - BottomSpacing());
        trunk = NewSegment(3, m_children[size_t(start)]);
        if (trunk)
            trunk->Segment(centreX, upper, centreX, barY);
    }
    // The trunk piece continues both bars and the trunk below.
    ShareLineCond(trunk, {leftSide, rightSide, lower});
    ISegment *joined = trunk ? trunk : first;
    for (ISegment *chain : chains)
        if (chain && chain != first)
            JoinSecondChain(joined, chain);
    if (trunk)
        m_pending = trunk;
}

} // namespace kvx::nsLayout

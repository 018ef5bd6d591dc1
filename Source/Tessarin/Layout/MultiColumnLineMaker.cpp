#include "Tessarin/Layout/MultiColumnLineMaker.h"

#include "Tessarin/Layout/FreeFormMaker.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/LayoutRects.h"
#include "Tessarin/Layout/PairLineRow.h"
#include "Tessarin/Layout/SplitEven.h"

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>

namespace kvx::nsLayout {

namespace {

/// One column of a pair read in place among the children, as GetColumnPair lists it (the
/// grid's rows, then the last row's child when that row is not full), without the list: the
/// placing and connecting steps read each child of the pair once or twice.
class CMultiColumnLineColumn
{
public:
    CMultiColumnLineColumn(CLayoutMaker *const *children, int first, int stride, int gridRows,
                           CLayoutMaker *extra)
        : m_children(children)
        , m_first(first)
        , m_stride(stride)
        , m_gridRows(gridRows)
        , m_extra(extra)
    {}
    size_t size() const { return size_t(m_gridRows) + (m_extra ? 1 : 0); }
    bool empty() const { return size() == 0; }
    CLayoutMaker *operator[](size_t row) const
    {
        return row < size_t(m_gridRows) ? m_children[size_t(m_first) + row * size_t(m_stride)]
                                        : m_extra;
    }
    CLayoutMaker *back() const { return (*this)[size() - 1]; }

    struct CIterator
    {
        const CMultiColumnLineColumn *column;
        size_t row;
        CLayoutMaker *operator*() const { return (*column)[row]; }
        CIterator &operator++()
        {
            ++row;
            return *this;
        }
        bool operator!=(const CIterator &other) const { return row != other.row; }
    };
    CIterator begin() const { return {this, 0}; }
    CIterator end() const { return {this, size()}; }

private:
    CLayoutMaker *const *m_children;
    int m_first;
    int m_stride;
    int m_gridRows;
    CLayoutMaker *m_extra;
};

/// Pair `pair`'s two columns among the `n` children of a grid of `c` columns whose last row is
/// shifted by `shift`: GetColumnPair's lists, read in place.
std::pair<CMultiColumnLineColumn, CMultiColumnLineColumn>
multiColumnLinePair(CLayoutMaker *const *children, int n, int c, int shift, int pair)
{
    const int rows = n / c, index = rows * c + 2 * pair - shift;
    CLayoutMaker *leftExtra =
        index >= rows * c && index < n && 2 * pair >= shift ? children[size_t(index)] : nullptr;
    CLayoutMaker *rightExtra = index + 1 >= rows * c && index + 1 < n && 2 * pair + 1 >= shift
                                   ? children[size_t(index + 1)]
                                   : nullptr;
    return {
        CMultiColumnLineColumn(children, 2 * pair, c, rows, leftExtra),
        CMultiColumnLineColumn(children, 2 * pair + 1, c, 2 * pair + 1 < c ? rows : 0, rightExtra)};
}

/// The part of a pair's line still to be absorbed into the pair's branches (rows without
/// branches): from `from` down to `to`, at x 0.
struct SMultiColumnLinePiece
{
    void AbsorbInto(CLayoutRects &branches)
    {
        if (!pending)
            return;
        CLayoutRects piece(branches.Pool());
        piece.SetRect({0, from, 0, to});
        branches.Absorb(piece);
        pending = false;
    }
    bool pending = false;
    int from = 0;
    int to = 0;
};

/// A row of a one-pair line whose boxes are rectangles without branches, put below the rows
/// above in `together` straight from the line and the boxes' rectangles (CPairLineRow), as
/// the row's outline absorbed there would put it; false, changing nothing, where it would not.
/// The boxes' outlines are given up; the children are moved by the caller.
bool multiColumnLineAppendRow(const CRect &line, CLayoutMaker *left, int leftDx,
                              CLayoutMaker *right, int rightDx, CLayoutRects &together)
{
    if (!left)
        return false;
    CRect rects[2];
    for (CLayoutMaker *child : {left, right}) {
        if (!child)
            continue;
        const CMakerOutline &box = child->BoxOutline();
        if (!box.IsRect() || child->HasBranchOutline() || box.Pool() != together.Pool())
            return false;
        const int dx = child == left ? leftDx : rightDx;
        const CRect &rect = box.Rect();
        rects[child == left ? 0 : 1] = {rect.left + dx, rect.top, rect.right + dx, rect.bottom};
    }
    if (!CPairLineRow::Append(together, line, rects[0], right ? &rects[1] : nullptr))
        return false;
    left->ReleaseBoxOutline();
    if (right)
        right->ReleaseBoxOutline();
    return true;
}

int linePairsFor(int code)
{
    if ((code & 0x1F) == 8)
        return 2;
    if ((code & 0xFF16) == 22)
        return CMultiColumnMaker::CountOf(code);
    return 1;
}

} // namespace

CMultiColumnLineMaker::CMultiColumnLineMaker(IContour *contour, int code, CLayoutArena &arena,
                                             int pairs)
    : CMultiColumnMaker(contour, code, arena)
    , pairsPerRow(pairs > 0 ? pairs : linePairsFor(code))
    , pairOffsets(arena.Resource())
{}

CMultiColumnLineMaker::~CMultiColumnLineMaker()
{
    pairOffsets.clear();
}

int CMultiColumnLineMaker::ColumnCount() const
{
    const int n = ChildCount();
    const int even = n + (n % 2);
    return even < 2 * pairsPerRow ? even : 2 * pairsPerRow;
}

void CMultiColumnLineMaker::GetColumnPair(int pair, std::pmr::vector<CLayoutMaker *> &left,
                                          std::pmr::vector<CLayoutMaker *> &right) const
{
    left.clear();
    right.clear();
    const int c = columns(), n = ChildCount();
    const int rows = n / c, shift = LastRowShift();
    left.reserve(size_t(rows) + 1);
    right.reserve(size_t(rows) + 1);
    for (int k = 0; k < rows; ++k) {
        left.push_back(m_children[size_t(2 * pair + k * c)]);
        if (2 * pair + 1 < c)
            right.push_back(m_children[size_t(2 * pair + 1 + k * c)]);
    }
    const int index = rows * c + 2 * pair - shift;
    if (index >= rows * c && index < n && 2 * pair >= shift)
        left.push_back(m_children[size_t(index)]);
    if (index + 1 >= rows * c && index + 1 < n && 2 * pair + 1 >= shift)
        right.push_back(m_children[size_t(index + 1)]);
}

CLayoutMaker *CMultiColumnLineMaker::firstOfPair(int pair) const
{
    // GetColumnPair's first entry of the left list, else of the right one.
    const int c = columns(), n = ChildCount();
    const int rows = n / c, shift = LastRowShift();
    if (rows > 0)
        return m_children[size_t(2 * pair)];
    const int index = 2 * pair - shift;
    if (index >= 0 && index < n && 2 * pair >= shift)
        return m_children[size_t(index)];
    if (index + 1 >= 0 && index + 1 < n && 2 * pair + 1 >= shift)
        return m_children[size_t(index + 1)];
    return nullptr;
}

void CMultiColumnLineMaker::PlaceColumns()
{
    const int pairs = std::max(1, columns() / 2);
    const bool assistant = IsAssistantLine();
    const int lineTop = m_bottomPoint.y + TopSpacing() + BottomAllowance().cy;
    CLayoutRects boxes(&m_arena->Pool()), branches(&m_arena->Pool());
    // One pair keeps nothing clear of another: its boxes and branches are gathered in one
    // outline row by row, not merged over the whole height at the end.
    const bool onePair = pairs == 1;
    CLayoutRects together(&m_arena->Pool());
    CMultiColumnLineColumn left(nullptr, 0, 0, 0, nullptr), right = left;
    pairOffsets.clear();
    // A one-pair line's children move by their indent with the line's last move.
    int onePairLeftDx = 0, onePairRightDx = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        std::tie(left, right) =
            multiColumnLinePair(m_children.begin(), ChildCount(), columns(), LastRowShift(), pair);
        if (left.empty() && right.empty()) {
            pairOffsets.push_back(pairOffsets.empty() ? 0 : pairOffsets.back());
            continue;
        }
        // Left boxes end at x = 0, right boxes start there; the indents then open the room
        // the branches need beside the line.
        for (CLayoutMaker *child : left)
            child->Offset(-child->BoxOutline().Rect().right, 0, true);
        for (CLayoutMaker *child : right)
            child->Offset(-child->BoxOutline().Rect().left, 0, true);
        const size_t longer = std::max(left.size(), right.size());
        const size_t counted = assistant ? longer : longer - 1;
        int leftIndent = 0, rightIndent = 0;
        for (size_t k = 0; k < left.size() && k < counted; ++k)
            if (left[k]->HasBranchOutline())
                leftIndent = std::max(leftIndent, int(left[k]->BranchOutline().Rect().right) -
                                                      int(left[k]->BoxOutline().Rect().right));
        for (size_t k = 0; k < right.size() && k < counted; ++k)
            if (right[k]->HasBranchOutline())
                rightIndent = std::max(rightIndent, int(right[k]->BoxOutline().Rect().left) -
                                                        int(right[k]->BranchOutline().Rect().left));
        leftIndent += HSpacing();
        rightIndent += HSpacing();
        if (!assistant && left.size() == right.size()) {
            CLayoutMaker &l = *left.back(), &r = *right.back();
            if (l.HasBranchOutline() && r.HasBranchOutline()) {
                const int shift = BranchShift(l, r, GroupDistance());
                const int shortfall = shift + int(r.BoxOutline().Rect().left) -
                                      int(l.BoxOutline().Rect().right) - leftIndent - rightIndent;
                SplitEven(leftIndent, rightIndent, shortfall);
            }
        }
        onePairLeftDx = -leftIndent;
        onePairRightDx = rightIndent;
        int lineBottom = 0;
        if (assistant) {
            lineBottom = left.back()->OutlineBottom(true);
            if (!right.empty())
                lineBottom = std::max(lineBottom, right.back()->OutlineBottom(true));
        } else {
            const CLayoutMaker &last = right.size() > left.size() ? *right.back() : *left.back();
            lineBottom = last.ConnectionPoint().y;
        }
        // Row by row, each row gathered apart with the line beside it and then joined below
        // the rows above: splices, not walks down the whole pair.
        CLayoutRects pairBoxes(&m_arena->Pool()), pairBranches(&m_arena->Pool());
        SMultiColumnLinePiece line;
        const size_t rows = std::max(left.size(), right.size());
        int boxesBottom = lineTop, branchesBottom = lineTop; // of the rows gathered
        for (size_t row = 0; row < rows; ++row) {
            CLayoutMaker *l = row < left.size() ? left[row] : nullptr;
            CLayoutMaker *r = row < right.size() ? right[row] : nullptr;
            int rowBottom = lineTop;
            for (const CLayoutMaker *child : {l, r})
                if (child)
                    rowBottom = std::max(rowBottom, int(child->OutlineBottom(true)));
            if (row + 1 == rows)
                rowBottom = std::max(rowBottom, lineBottom);
            const int lineEnd = std::min(lineBottom, rowBottom);
            if (onePair) {
                const int boxesFrom = row == 0 ? lineTop : boxesBottom;
                const int branchesFrom = row == 0 ? lineTop : branchesBottom;
                boxesBottom = std::max(boxesFrom, lineEnd);
                branchesBottom = std::max(branchesFrom, lineEnd);
                const CRect line{0, boxesFrom, 0, boxesBottom};
                // The line beside the branches, unless it is the one beside the boxes (the
                // rows above without branches end both at the same height).
                const bool branchLine = branchesFrom != boxesFrom || branchesBottom != boxesBottom;
                const CRect lineBeside{0, branchesFrom, 0, branchesBottom};
                for (const CLayoutMaker *child : {l, r}) {
                    if (!child)
                        continue;
                    if (!child->BoxOutline().IsEmpty())
                        boxesBottom = std::max(boxesBottom, int(child->BoxOutline().Rect().bottom));
                    if (child->HasBranchOutline())
                        branchesBottom =
                            std::max(branchesBottom, int(child->BranchOutline().Rect().bottom));
                }
                if (!branchLine &&
                    multiColumnLineAppendRow(line, l, -leftIndent, r, rightIndent, together))
                    continue;
                CLayoutRects rowAll(&m_arena->Pool());
                rowAll.SetRect(line);
                if (branchLine)
                    rowAll.AddRect(lineBeside);
                // Children within the line's heights, each on its side of it: the line beats
                // a left child's right bound and a right child's left bound everywhere, so
                // only their outer bounds are merged.
                const bool beside =
                    !branchLine && line.top < line.bottom &&
                    (!l || l->OutlinesBesideLine(-leftIndent, line.top, line.bottom, true)) &&
                    (!r || r->OutlinesBesideLine(rightIndent, line.top, line.bottom, false));
                for (CLayoutMaker *child : {l, r}) {
                    if (!child)
                        continue;
                    const int indent = child == l ? -leftIndent : rightIndent;
                    if (beside)
                        child->MoveOutlinesOneSide(indent, rowAll, child == l);
                    else
                        child->MoveOutlinesInto(indent, 0, rowAll, true);
                }
                together.Absorb(rowAll);
                continue;
            }
            CLayoutRects rowBoxes(&m_arena->Pool()), rowBranches(&m_arena->Pool());
            const int boxesFrom = pairBoxes.IsEmpty() ? lineTop : int(pairBoxes.Rect().bottom);
            int branchesFrom = line.to;
            if (!line.pending)
                branchesFrom = pairBranches.IsEmpty() ? lineTop : int(pairBranches.Rect().bottom);
            const int branchesTo = std::max(branchesFrom, lineEnd);
            rowBoxes.SetRect({0, boxesFrom, 0, std::max(boxesFrom, lineEnd)});
            const bool withBranch =
                (l && !l->BranchOutline().IsEmpty()) || (r && !r->BranchOutline().IsEmpty());
            if (withBranch || branchesTo == branchesFrom) {
                line.AbsorbInto(pairBranches);
                rowBranches.SetRect({0, branchesFrom, 0, branchesTo});
            } else {
                // A row without branches adds only its piece of the line to the pair's
                // branches: such pieces follow each other without a gap and are joined as
                // they are absorbed, so they are kept as one and absorbed once.
                if (!line.pending)
                    line.from = branchesFrom;
                line.pending = true;
                line.to = branchesTo;
            }
            if (l) {
                l->MoveOutlinesApart(-leftIndent, 0, rowBoxes, rowBranches);
                l->Offset(-leftIndent, 0, true);
            }
            if (r) {
                r->MoveOutlinesApart(rightIndent, 0, rowBoxes, rowBranches);
                r->Offset(rightIndent, 0, true);
            }
            pairBoxes.Absorb(rowBoxes);
            if (withBranch || branchesTo == branchesFrom)
                pairBranches.Absorb(rowBranches);
        }
        line.AbsorbInto(pairBranches);
        int shift = 0;
        boxes.Distance(pairBoxes, shift, HSpacing());
        branches.Distance(pairBranches, shift, GroupDistance());
        boxes.Absorb(pairBoxes, shift, 0);
        branches.Absorb(pairBranches, shift, 0);
        pairOffsets.push_back(shift);
        if (shift == 0)
            continue; // the first pair, and the only one of a one-pair line
        for (CLayoutMaker *child : left)
            child->Offset(shift, 0, true);
        for (CLayoutMaker *child : right)
            child->Offset(shift, 0, true);
    }
    if (onePair) {
        TakeBranchOutline(together, true);
    } else {
        TakeBranchOutline(branches, true);
        TakeBranchOutline(boxes, true);
    }
    const int centre = pairOffsets.size() == 1 ? pairOffsets.front()
                                               : (pairOffsets.front() + pairOffsets.back()) / 2;
    for (int &offset : pairOffsets)
        offset -= centre;
    const int dx = m_bottomPoint.x - centre;
    m_branchOutline.Offset(dx, 0);
    if (onePair) {
        for (CLayoutMaker *child : left)
            child->Offset(dx + onePairLeftDx, 0, true);
        for (CLayoutMaker *child : right)
            child->Offset(dx + onePairRightDx, 0, true);
    } else {
        for (CLayoutMaker *child : m_children)
            child->Offset(dx, 0, true);
    }
    m_branchOutline.AddRect({m_bottomPoint.x, m_bottomPoint.y, m_bottomPoint.x, lineTop});
}

void CMultiColumnLineMaker::MakeSegments()
{
    if (auto *freeForm = static_cast<CFreeFormMaker *>(FreeFormMaker()))
        freeForm->RemoveArrivalSides(CFreeFormMaker::sBottom);
    makeLineSegments();
}

void CMultiColumnLineMaker::makeLineSegments()
{
    const bool group = m_kind == kGroup;
    const bool assistant = IsAssistantLine();
    const bool noStem = assistant && TopSpacing() + BottomAllowance().cy == 0;
    const double barY = ToInches(m_bottomPoint.y + TopSpacing() + BottomAllowance().cy);
    const int pairs = int(pairOffsets.size());
    if (ChildCount() == 0 || pairs == 0) {
        pairOffsets.clear();
        FinishSegments(true);
        return;
    }
    auto lineX = [&](int pair) { return BottomPt().x + ToInches(pairOffsets[size_t(pair)]); };
    ISegment *leftChain = nullptr, *rightChain = nullptr;
    if (pairs == 1) {
        ConnectPair(0);
        leftChain = m_pending;
    } else {
        int firstRight = 0;
        while (firstRight < pairs && pairOffsets[size_t(firstRight)] <= 0)
            ++firstRight;
        // Left of the superior: from the outermost pair inwards, each bar piece running
        // from the next pair's line out to this one's.
        m_pending = nullptr;
        for (int pair = 0; pair < firstRight; ++pair) {
            ISegment *outer = m_pending;
            ConnectPair(pair);
            JoinSecondChain(m_pending, outer);
            if (!m_pending)
                m_pending = outer;
            const double nextX = pair + 1 < firstRight ? lineX(pair + 1) : BottomPt().x;
            ISegment *const line = m_pending;
            if (ISegment *bar = NewSegment(3, firstOfPair(pair))) {
                bar->Segment(nextX, barY, lineX(pair), barY);
                ShareLineCond(bar, {line, outer});
                m_pending = bar;
            }
        }
        leftChain = m_pending;
        m_pending = nullptr;
        for (int pair = pairs - 1; pair >= firstRight; --pair) {
            ISegment *outer = m_pending;
            ConnectPair(pair);
            JoinSecondChain(m_pending, outer);
            if (!m_pending)
                m_pending = outer;
            const double nextX = pair - 1 >= firstRight ? lineX(pair - 1) : BottomPt().x;
            ISegment *const line = m_pending;
            if (ISegment *bar = NewSegment(3, firstOfPair(pair))) {
                bar->Segment(nextX, barY, lineX(pair), barY);
                ShareLineCond(bar, {line, outer});
                m_pending = bar;
            }
        }
        rightChain = m_pending;
        m_pending = leftChain ? leftChain : rightChain;
        if (leftChain && rightChain)
            JoinSecondChain(leftChain, rightChain);
    }
    if (!noStem) {
        if (ISegment *stem = NewSegment(0, nullptr)) {
            stem->Segment(BottomPt().x, BottomPt().y, BottomPt().x, barY);
            stem->AutoSArw(!group);
            stem->StartCap(capRound);
            // From the left bar chain, kept only where the right one matches.
            ShareLineCond(stem, {leftChain, rightChain});
            m_pending = stem;
        }
    }
    pairOffsets.clear();
    FinishSegments(true);
}

void CMultiColumnLineMaker::ConnectPair(int pair)
{
    // Named references, not a structured binding: the lambdas below capture them (clang
    // before 16 refuses a captured binding).
    const auto columnsOfPair =
        multiColumnLinePair(m_children.begin(), ChildCount(), columns(), LastRowShift(), pair);
    const CMultiColumnLineColumn &left = columnsOfPair.first;
    const CMultiColumnLineColumn &right = columnsOfPair.second;
    const bool assistant = IsAssistantLine();
    const bool group = m_kind == kGroup;
    const bool noStem = assistant && TopSpacing() + BottomAllowance().cy == 0;
    const double x = BottomPt().x + ToInches(pairOffsets[size_t(pair)]);
    const double barY = ToInches(m_bottomPoint.y + TopSpacing() + BottomAllowance().cy);
    const size_t rows = std::max(left.size(), right.size());
    auto rowChild = [&](size_t row) { return row < left.size() ? left[row] : right[row]; };
    // The first free-form box of the lowest row may also leave downwards.
    CLayoutMaker *lowestFree = nullptr;
    if (!assistant && rows > 0) {
        CLayoutMaker *l = rows - 1 < left.size() ? left[rows - 1] : nullptr;
        CLayoutMaker *r = rows - 1 < right.size() ? right[rows - 1] : nullptr;
        lowestFree = l && l->AsFreeFormMaker() ? l : (r && r->AsFreeFormMaker() ? r : nullptr);
    }
    ISegment *leftStub = nullptr, *rightStub = nullptr;
    auto join = [&](CLayoutMaker *child, bool isLeft, bool alone) {
        if (auto *freeForm = static_cast<CFreeFormMaker *>(child->AsFreeFormMaker())) {
            int sides = alone ? CFreeFormMaker::sLeft | CFreeFormMaker::sRight
                              : (isLeft ? CFreeFormMaker::sLeft : CFreeFormMaker::sRight);
            if (child == lowestFree)
                sides |= CFreeFormMaker::sBottom;
            freeForm->AddLeaveSides(sides);
            freeForm->SetSidePair(isLeft ? CFreeFormMaker::sLeft : CFreeFormMaker::sRight,
                                  isLeft ? CFreeFormMaker::sRight : CFreeFormMaker::sLeft);
        }
        ISegment *below = m_pending;
        const CDPoint to = isLeft ? child->RightPt() : child->LeftPt();
        ISegment *stub = child->IncomingThrough(this, {x, to.y}, to);
        (isLeft ? leftStub : rightStub) = stub;
        if (stub && !stub->PrevSegment()) {
            stub->PrevSegment(below);
            below = nullptr;
        }
        if (stub) {
            JoinSecondChain(stub, below);
            m_pending = stub;
        } else {
            m_pending = below;
        }
    };
    // Below the lowest row only an owner's chain goes on (an assistant block's); the bar of
    // the pair outside this one is chained here too but runs elsewhere.
    ISegment *lower = pairOffsets.size() == 1 ? m_pending : nullptr;
    for (size_t row = rows; row-- > 0;) {
        CLayoutMaker *l = row < left.size() ? left[row] : nullptr;
        CLayoutMaker *r = row < right.size() ? right[row] : nullptr;
        if (row + 1 < rows)
            lower = m_pending; // the line below this row
        leftStub = rightStub = nullptr;
        if (l)
            join(l, true, !r);
        if (r)
            join(r, false, !l);
        CLayoutMaker *owner = rowChild(row);
        // Down to the lower of the row's two stubs: centred boxes of different heights may
        // meet the line a unit apart.
        double to = owner->CentrePt().y;
        if (l && r)
            to = std::max(l->CentrePt().y, r->CentrePt().y);
        if (row == 0 && noStem) {
            if (ISegment *stem = NewSegment(0, owner)) {
                stem->Segment(x, BottomPt().y, x, to);
                stem->AutoSArw(!group);
                stem->StartCap(capRound);
                ShareLineCond(stem, {leftStub, rightStub, lower});
                m_pending = stem;
            }
            continue;
        }
        const double from = row == 0 ? barY : rowChild(row - 1)->CentrePt().y;
        ISegment *below = m_pending;
        if (ISegment *piece = NewSegment(2, owner)) {
            piece->Segment(x, from, x, to);
            // The piece carries the lines to this row and to all rows below it.
            ShareLineCond(piece, {leftStub, rightStub, lower});
            m_pending = piece;
        } else {
            m_pending = below;
        }
    }
}

} // namespace kvx::nsLayout

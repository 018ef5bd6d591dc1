#include "Tessarin/Layout/BandingMakers.h"

#include "Tessarin/Layout/FreeFormMaker.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/SplitEven.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace kvx::nsLayout {

namespace {

/// The count parameter of a banding code, at least 1.
int bandingCount(int code)
{
    return std::max(1, code >> 16);
}

int bandRoundUpEven(int n)
{
    return n + (n & 1);
}

/// Widens `shift` so that `maker`'s outlines, standing right of `box` and `branch`, clear
/// them: boxes by `gap`, branches by `distance`, a box and a branch by `gap`.
void bandClearOf(const CLayoutRects &box, const CLayoutRects &branch, const CLayoutMaker &maker,
             int &shift, int gap, int distance)
{
    maker.BoxOutline().DistanceFrom(box, shift, gap);
    maker.BoxOutline().DistanceFrom(branch, shift, gap);
    if (maker.HasBranchOutline()) {
        maker.BranchOutline().DistanceFrom(branch, shift, distance);
        maker.BranchOutline().DistanceFrom(box, shift, gap);
    }
}

void bandAbsorb(CLayoutMaker &maker, CLayoutRects &box, CLayoutRects &branch, int dx)
{
    maker.EditBoxOutline().AbsorbInto(box, dx, 0);
    if (maker.HasBranchOutline())
        maker.EditBranchOutline().AbsorbInto(branch, dx, 0);
}

/// bandAbsorb of a maker standing on one side of a line at `lineX` from `lineTop` to
/// `lineBottom` that `box` holds: a box that is still a rectangle, moved by `dx`, lies
/// within the line's height and not across it gives only its outer side (`outerLeft`: its
/// left side) to `box`, for the line beats its inner side all the way along.
void bandAbsorbBeside(CLayoutMaker &maker, CLayoutRects &box, CLayoutRects &branch, int dx,
                      bool outerLeft, int lineX, int lineTop, int lineBottom)
{
    CMakerOutline &outline = maker.EditBoxOutline();
    if (outline.IsRect()) {
        const CRect &r = outline.Rect();
        const CRect moved{r.left + dx, r.top, r.right + dx, r.bottom};
        if (moved.top >= lineTop && moved.bottom <= lineBottom && moved.top < moved.bottom &&
            (outerLeft ? moved.right <= lineX : moved.left >= lineX)) {
            box.AddSide(moved, outerLeft);
            outline.ReleaseSegments();
            if (maker.HasBranchOutline())
                maker.EditBranchOutline().AbsorbInto(branch, dx, 0);
            return;
        }
    }
    bandAbsorb(maker, box, branch, dx);
}

/// Puts `segment` at the head of `chain`: the chain runs on through it when it brings no
/// chain of its own (the usual case: no joins to look up when showing), else the two meet.
ISegment *bandLink(CLayoutMaker &maker, ISegment *chain, ISegment *segment)
{
    if (!segment)
        return chain;
    if (!segment->PrevSegment())
        segment->PrevSegment(chain);
    else
        maker.JoinSecondChain(segment, chain);
    return segment;
}

} // namespace

// ---- the grid ----------------------------------------------------------------------------

CBandingMaker::CBandingMaker(IContour *contour, int code, CLayoutArena &arena)
    : CLayoutMaker(contour, code, arena)
    , m_grid(arena.Resource())
{}

int CBandingMaker::Rows() const
{
    return m_columns == 0 ? 0 : int(m_grid.size()) / m_columns;
}

void CBandingMaker::GetGridSize(int &rows, int &columns) const
{
    rows = Rows();
    columns = m_columns;
}

CLayoutMaker *CBandingMaker::Cell(int row, int column) const
{
    const size_t at = size_t(row) * size_t(m_columns) + size_t(column);
    return row >= 0 && column >= 0 && column < m_columns && at < m_grid.size() ? m_grid[at]
                                                                              : nullptr;
}

CLayoutMaker *CBandingMaker::FirstInRow(int row) const
{
    for (int c = 0; c < m_columns; ++c)
        if (CLayoutMaker *maker = Cell(row, c))
            return maker;
    return nullptr;
}

CLayoutMaker *CBandingMaker::FirstInColumn(int column) const
{
    for (int r = 0; r < Rows(); ++r)
        if (CLayoutMaker *maker = Cell(r, column))
            return maker;
    return nullptr;
}

void CBandingMaker::ClearGrid()
{
    m_columns = 0;
    m_grid.clear();
}

void CBandingMaker::Prepare()
{
    CLayoutMaker::Prepare();
    m_candidate = false;
    buildGrid();
}

void CBandingMaker::buildGrid()
{
    ClearGrid();
    int columns = ColumnCount();
    if (columns <= 0 || m_children.empty())
        return;
    const int placement = m_style & 96;
    // Bands of consecutive children asking for the same row, at most `columns` each.
    std::pmr::vector<std::pair<int, int>> bands(m_arena->Resource()); // first child, count
    bands.reserve(m_children.size()); // the arena keeps what a growing list leaves behind
    int lastRow = 0;
    for (int i = 0; i < ChildCount(); ++i) {
        int row = 0;
        m_children[size_t(i)]->Contour()->EmployeeRowIn(row);
        if (bands.empty() || row != lastRow || bands.back().second >= columns)
            bands.emplace_back(i, 0);
        ++bands.back().second;
        lastRow = row;
    }
    int widest = 0;
    for (const auto &band : bands)
        widest = std::max(widest, band.second);
    const int w = std::min(columns, bandRoundUpEven(widest));
    const int d = columns - w; // empty columns every band loses
    m_grid.reserve(bands.size() * size_t(w));
    for (const auto &[first, count] : bands) {
        int before = 0;
        if (placement == 64)
            before = columns - count;
        else if (placement == 32)
            before = (count + columns) / 2 - count;
        int cut = 0; // cells cut from the front
        if (placement == 64)
            cut = d;
        else if (placement == 32)
            cut = d / 2;
        for (int cell = cut; cell < cut + w; ++cell) {
            const int k = cell - before;
            m_grid.push_back(k >= 0 && k < count ? m_children[size_t(first + k)] : nullptr);
        }
    }
    m_columns = w;
}

void CBandingMaker::Arrange(CLayoutInfo *)
{
    if (m_grid.empty())
        return;
    arrangeRows();
    PlaceColumns();
}

void CBandingMaker::arrangeRows()
{
    const int rows = Rows();
    const int gap = RowGap();
    int y = TopSpacing() + BottomSpacing() + BottomAllowance().cy;
    if (CLayoutMaker *first = FirstInRow(0))
        y -= first->SideAllowance().cy;
    const int alignment = Context()->m_alignment;
    for (int r = 0; r < rows; ++r) {
        CLayoutMaker *first = FirstInRow(r);
        if (!first)
            continue;
        y += first->SideAllowance().cy;
        BeginRow(y);
        int f = 0, e = 0, fromTop = INT_MAX, fromBottom = INT_MAX;
        for (int c = 0; c < m_columns; ++c) {
            if (CLayoutMaker *maker = Cell(r, c)) {
                f = std::max(f, int(maker->BoxOutline().Rect().height()));
                if (maker->HasBranchOutline())
                    e = std::max(e, int(maker->BranchOutline().Rect().height()));
                fromTop = std::min(fromTop, maker->ConnectionPoint().y - maker->BoxRect().top);
                fromBottom =
                    std::min(fromBottom, maker->BoxRect().bottom - maker->ConnectionPoint().y);
            }
        }
        const int top = m_bottomPoint.y + y;
        for (int c = 0; c < m_columns; ++c) {
            CLayoutMaker *maker = Cell(r, c);
            if (!maker)
                continue;
            const CRect &box = maker->BoxRect();
            if (alignment == 2) {
                const int offset = (f - int(box.height())) / 2;
                maker->Offset(0, top + offset - box.top, true);
                if (maker->HasBranchOutline())
                    maker->StretchTo(f - offset);
            } else if (alignment == 3) {
                maker->Offset(0, top + f - box.bottom, true);
                maker->SetConnectFromBottom(fromBottom);
            } else {
                maker->Offset(0, top - box.top, true);
                if (maker->HasBranchOutline())
                    maker->StretchTo(f);
                maker->SetConnectFromTop(fromTop);
            }
        }
        y += e + f + gap;
    }
}

void CBandingMaker::CollectEdge(int lastDepth, int depth, std::vector<CLayoutMaker *> &list,
                                bool fromRight)
{
    if (!fromRight || m_grid.empty()) {
        CLayoutMaker::CollectEdge(lastDepth, depth, list, fromRight);
        return;
    }
    PushPending();
    if (m_assistant)
        m_assistant->CollectEdge(lastDepth, depth, list, fromRight);
    for (int r = 0; r < Rows(); ++r)
        for (int c = m_columns - 1; c >= 0; --c)
            if (CLayoutMaker *child = Cell(r, c)) {
                if (int(list.size()) == depth)
                    list.push_back(child);
                if (depth < lastDepth)
                    child->CollectEdge(lastDepth, depth + 1, list, fromRight);
            }
}

int CBandingMaker::EdgeDrop(CLayoutMaker *spacingMaker, CLayoutMaker *ancestor, bool lastSide)
{
    if (m_grid.empty() || (!IsAssistant() && !HasBranchOutline()))
        return CLayoutMaker::EdgeDrop(spacingMaker, ancestor, lastSide);
    // As the base, with the grid's first row as the first band.
    std::vector<CLayoutMaker *> path{this};
    CLayoutMaker *below = this;
    while (below->Parent() && below->Parent() != ancestor) {
        below = below->Parent();
        path.push_back(below);
    }
    for (auto maker = path.rbegin(); maker != path.rend(); ++maker)
        (*maker)->PushPending();
    const int c = below->BoxOutline().Rect().bottom;
    CLayoutMaker *child = nullptr;
    for (int i = 0; i < m_columns; ++i) {
        CLayoutMaker *cell = Cell(0, lastSide ? m_columns - 1 - i : i);
        if (cell) {
            child = cell;
            break;
        }
    }
    if (!child)
        return CLayoutMaker::EdgeDrop(spacingMaker, ancestor, lastSide);
    return child->BoxRect().top - spacingMaker->TopSpacing() - spacingMaker->BottomSpacing() - c;
}

// ---- line: pairs of columns on stems under a bus ------------------------------------------

CBandingLineMaker::CBandingLineMaker(IContour *contour, int code, CLayoutArena &arena)
    : CBandingMaker(contour, code, arena)
    , m_pairLimit((code & 0xFF1F) == 534 ? bandingCount(code) : 1)
    , m_stemOffsets(arena.Resource())
{}

int CBandingLineMaker::ColumnCount() const
{
    const int n = ChildCount();
    return n < 2 * m_pairLimit ? bandRoundUpEven(n) : 2 * m_pairLimit;
}

void CBandingLineMaker::PlaceColumns()
{
    PushPending();
    const int hs = HSpacing(), gd = GroupDistance();
    const int busY = m_bottomPoint.y + TopSpacing() + BottomAllowance().cy;
    const int rows = Rows(), pairs = m_columns / 2;
    CBoundPool &pool = m_arena->Pool();
    CLayoutRects allBox(&pool), allBranch(&pool);
    m_stemOffsets.clear();
    struct SBandMove
    {
        CLayoutMaker *maker;
        int dx;
        bool left;
    };
    // One list for every pair, at its largest size (the arena keeps what a growing one leaves).
    std::pmr::vector<SBandMove> moves(m_arena->Resource());
    moves.reserve(size_t(2 * rows));
    for (int p = 0; p < pairs; ++p) {
        int lastL = -1, lastR = -1;
        for (int r = 0; r < rows; ++r) {
            if (Cell(r, 2 * p))
                lastL = r;
            if (Cell(r, 2 * p + 1))
                lastR = r;
        }
        int aL = 0, aR = 0;
        for (int r = 0; r < rows; ++r) {
            const CLayoutMaker *left = Cell(r, 2 * p), *right = Cell(r, 2 * p + 1);
            if (left && left->HasBranchOutline() && (r != lastL || lastR > lastL))
                aL = std::max(aL, left->BranchOutline().Rect().right - left->BoxOutline().Rect().right);
            if (right && right->HasBranchOutline() && (r != lastR || lastL > lastR))
                aR = std::max(aR, right->BoxOutline().Rect().left - right->BranchOutline().Rect().left);
        }
        aL += hs;
        aR += hs;
        CLayoutMaker *lastLeft = lastL >= 0 ? Cell(lastL, 2 * p) : nullptr;
        CLayoutMaker *lastRight = lastR >= 0 ? Cell(lastR, 2 * p + 1) : nullptr;
        if (lastL == lastR && lastLeft && lastRight && lastLeft->HasBranchOutline() &&
            lastRight->HasBranchOutline()) {
            const int a = BranchShift(*lastLeft, *lastRight, gd) +
                          lastRight->BoxOutline().Rect().left -
                          lastLeft->BoxOutline().Rect().right - aL - aR;
            SplitEven(aL, aR, a);
        }
        // The pair around its stem at x 0, then set right of the pairs before it.
        int deepest = busY;
        if (lastLeft)
            deepest = std::max(deepest, lastLeft->ConnectionPoint().y);
        if (lastRight)
            deepest = std::max(deepest, lastRight->ConnectionPoint().y);
        CLayoutRects pairBox(&pool), pairBranch(&pool);
        pairBox.SetRect({0, busY, 0, deepest});
        pairBranch.SetRect({0, busY, 0, deepest});
        moves.clear();
        for (int r = 0; r < rows; ++r) {
            if (CLayoutMaker *left = Cell(r, 2 * p))
                moves.push_back({left, -aL - left->BoxOutline().Rect().right, true});
            if (CLayoutMaker *right = Cell(r, 2 * p + 1))
                moves.push_back({right, aR - right->BoxOutline().Rect().left, false});
        }
        // The stem runs past every box but the last row's: a box beside it gives its outer
        // side alone.
        for (const SBandMove &move : moves)
            bandAbsorbBeside(*move.maker, pairBox, pairBranch, move.dx, move.left, 0, busY,
                             deepest);
        int offset = 0;
        allBox.Distance(pairBox, offset, hs);
        allBranch.Distance(pairBranch, offset, gd);
        allBranch.Distance(pairBox, offset, hs);
        allBox.Distance(pairBranch, offset, hs);
        allBox.Absorb(pairBox, offset, 0);
        allBranch.Absorb(pairBranch, offset, 0);
        for (const SBandMove &move : moves)
            move.maker->Offset(move.dx + offset, 0, true);
        m_stemOffsets.push_back(offset);
    }
    if (m_stemOffsets.empty())
        return;
    const int c = pairs == 1 ? m_stemOffsets.front()
                             : (m_stemOffsets.front() + m_stemOffsets.back()) / 2;
    for (int &offset : m_stemOffsets)
        offset -= c;
    const int dx = m_bottomPoint.x - c;
    m_branchOutline.Absorb(allBox, dx, 0);
    m_branchOutline.Absorb(allBranch, dx, 0);
    for (CLayoutMaker *child : m_children)
        child->Offset(dx, 0, true);
    m_branchOutline.AddRect({m_bottomPoint.x, m_bottomPoint.y, m_bottomPoint.x, busY});
}

void CBandingLineMaker::MakeSegments()
{
    if (m_grid.empty() || m_stemOffsets.empty()) {
        ClearGrid();
        FinishSegments(true);
        return;
    }
    const int rows = Rows(), pairs = m_columns / 2;
    const double busY = ToInches(m_bottomPoint.y + TopSpacing() + BottomAllowance().cy);
    const double centreX = BottomPt().x;
    auto stemX = [&](int p) { return ToInches(m_bottomPoint.x + m_stemOffsets[size_t(p)]); };
    int firstRight = 0;
    while (firstRight < pairs && m_stemOffsets[size_t(firstRight)] <= 0)
        ++firstRight;
    // One chain through every piece: the pairs left of the centre from the left, then those
    // right of it from the right, each pair from its last row up and then its bus piece.
    ISegment *chain = nullptr;
    std::pmr::vector<double> levels(m_arena->Resource());
    auto connectPair = [&](int p, double busFromX) {
        const double x = stemX(p);
        levels.assign(1, busY);
        for (int r = 0; r < rows; ++r) {
            const CLayoutMaker *left = Cell(r, 2 * p), *right = Cell(r, 2 * p + 1);
            // The lower of the two, so that the stem reaches both lines of the row.
            if (left || right)
                levels.push_back(std::max(left ? left->RightPt().y : right->LeftPt().y,
                                          right ? right->LeftPt().y : left->RightPt().y));
        }
        size_t level = levels.size() - 1;
        bool firstHandled = true; // the lowest row's free-form box also leaves downwards
        auto leaveSides = [&](CLayoutMaker *maker, bool left, bool alone) {
            auto *freeForm = maker ? static_cast<CFreeFormMaker *>(maker->AsFreeFormMaker())
                                   : nullptr;
            if (!freeForm)
                return;
            int sides = alone ? CFreeFormMaker::sLeft | CFreeFormMaker::sRight
                              : (left ? CFreeFormMaker::sLeft : CFreeFormMaker::sRight);
            if (firstHandled)
                sides |= CFreeFormMaker::sBottom;
            firstHandled = false;
            freeForm->AddLeaveSides(sides);
            freeForm->SetSidePair(left ? CFreeFormMaker::sLeft : CFreeFormMaker::sRight,
                                  left ? CFreeFormMaker::sRight : CFreeFormMaker::sLeft);
        };
        for (int r = rows - 1; r >= 0; --r) {
            CLayoutMaker *left = Cell(r, 2 * p), *right = Cell(r, 2 * p + 1);
            if (!left && !right)
                continue;
            leaveSides(left, true, !right);
            leaveSides(right, false, !left);
            if (left)
                chain = bandLink(*this, chain,
                                 left->IncomingThrough(this, {x, left->RightPt().y},
                                                       left->RightPt()));
            if (right)
                chain = bandLink(*this, chain,
                                 right->IncomingThrough(this, {x, right->LeftPt().y},
                                                        right->LeftPt()));
            m_pending = chain;
            if (ISegment *stem = NewSegment(2, nullptr)) {
                stem->Segment(x, levels[level - 1], x, levels[level]);
                chain = stem;
            }
            --level;
        }
        m_pending = chain;
        if (ISegment *bus = NewSegment(3, nullptr)) {
            bus->Segment(busFromX, busY, x, busY);
            chain = bus;
        }
    };
    for (int p = 0; p < firstRight; ++p)
        connectPair(p, p + 1 < firstRight ? stemX(p + 1) : centreX);
    for (int p = pairs - 1; p >= firstRight; --p)
        connectPair(p, p - 1 >= firstRight ? stemX(p - 1) : centreX);
    m_pending = chain;
    if (ISegment *stem = NewSegment(0, nullptr)) {
        stem->Segment(centreX, BottomPt().y, centreX, busY);
        stem->StartCap(capRound);
        stem->AutoSArw(m_kind != kGroup);
        m_pending = stem;
    }
    ClearGrid();
    m_stemOffsets.clear();
    FinishSegments(true);
}

// ---- tree: half the columns each side of one stem, a bar per row -------------------------

CBandingTreeMaker::CBandingTreeMaker(IContour *contour, int code, CLayoutArena &arena)
    : CBandingMaker(contour, code, arena)
    , m_columnLimit((code & 0xFF1F) == 790 ? 2 * bandingCount(code) : 2)
    , m_rowBars(arena.Resource())
{}

int CBandingTreeMaker::ColumnCount() const
{
    const int n = ChildCount();
    return m_columnLimit < n ? m_columnLimit : bandRoundUpEven(n);
}

void CBandingTreeMaker::PlaceColumns()
{
    PushPending();
    if (m_rowBars.empty())
        return;
    const int hs = HSpacing(), gd = GroupDistance();
    const int x = m_connect.x;
    const int rows = Rows(), half = m_columns / 2;
    CBoundPool &pool = m_arena->Pool();
    const CRect stem{x, m_bottomPoint.y, x, m_bottomPoint.y + m_rowBars.back() - BottomSpacing()};
    // Every maker starts with its connection on the stem; columns are then set apart to the
    // right, the left half as a whole moved back left of the stem.
    for (CLayoutMaker *child : m_grid)
        if (child)
            child->Offset(x - child->ConnectionPoint().x, 0, true);
    // The line of the stem from the bottom point down past every child.
    int deepest = stem.bottom;
    for (const CLayoutMaker *child : m_grid)
        if (child)
            deepest = std::max(deepest, child->OutlineBottom(true));
    CLayoutRects leftBox(&pool), leftBranch(&pool), rightBox(&pool), rightBranch(&pool);
    auto placeColumn = [&](int c, CLayoutRects &box, CLayoutRects &branch, bool rightHalf) {
        int shift = 0;
        for (int r = 0; r < rows; ++r)
            if (const CLayoutMaker *maker = Cell(r, c))
                bandClearOf(box, branch, *maker, shift, hs, gd);
        for (int r = 0; r < rows; ++r)
            if (CLayoutMaker *maker = Cell(r, c)) {
                maker->Offset(shift, 0, true);
                // The right half holds the stem's line: a box right of it gives its right side.
                if (rightHalf)
                    bandAbsorbBeside(*maker, box, branch, 0, false, x, m_bottomPoint.y, deepest);
                else
                    bandAbsorb(*maker, box, branch, 0);
            }
    };
    for (int c = 0; c < half; ++c)
        placeColumn(c, leftBox, leftBranch, false);
    int back = 0;
    if (!leftBox.IsEmpty()) {
        const int right = std::max(leftBox.Rect().right,
                                   leftBranch.IsEmpty() ? INT_MIN : leftBranch.Rect().right);
        back = right + hs - x;
        leftBox.Offset(-back, 0);
        leftBranch.Offset(-back, 0);
        for (int c = 0; c < half; ++c)
            for (int r = 0; r < rows; ++r)
                if (CLayoutMaker *maker = Cell(r, c))
                    maker->Offset(-back, 0, true);
    }
    // The right half starts clear of the stem and of everything left of it, all the way down.
    rightBox.SetRect({x, m_bottomPoint.y, x, deepest});
    rightBranch.SetRect({x, m_bottomPoint.y, x, deepest});
    for (int c = half; c < m_columns; ++c)
        placeColumn(c, rightBox, rightBranch, true);
    // The branch outline: each half's boxes and branches together, then the left half into
    // the right one, whose left side is the line from the bottom point down past every child
    // (the stem is part of it): the sides of the left half go into that one segment, and no
    // bound is merged with the stem and with both halves in turn.
    leftBox.Absorb(leftBranch);
    rightBox.Absorb(rightBranch);
    rightBox.Absorb(leftBox);
    m_branchOutline.Absorb(rightBox);
}

void CBandingTreeMaker::MakeSegments()
{
    const int rows = Rows(), half = m_columns / 2;
    if (m_grid.empty() || int(m_rowBars.size()) != rows) {
        ClearGrid();
        m_rowBars.clear();
        FinishSegments(true);
        return;
    }
    const double stemX = BottomPt().x;
    // One chain through every piece, rows from the last up, each row's halves from the
    // outside in, then the stem piece down to the row's bar.
    ISegment *chain = nullptr;
    for (int r = rows - 1; r >= 0; --r) {
        const double barY = ToInches(m_bottomPoint.y + m_rowBars[size_t(r)] - BottomSpacing());
        auto side = [&](int from, int to, int step) {
            for (int c = from; c != to; c += step) {
                CLayoutMaker *maker = Cell(r, c);
                if (!maker)
                    continue;
                if (auto *freeForm = static_cast<CFreeFormMaker *>(maker->AsFreeFormMaker())) {
                    int sides = CFreeFormMaker::sBottom;
                    if (c == 0)
                        sides |= CFreeFormMaker::sLeft;
                    if (c == m_columns - 1)
                        sides |= CFreeFormMaker::sRight;
                    const int away = std::abs(maker->ConnectionPoint().x - m_connect.x);
                    if (r == 0 && away > 7 && away > HSpacing() / 2)
                        sides |= CFreeFormMaker::sTop;
                    freeForm->AddLeaveSides(sides);
                    freeForm->SetSidePair(CFreeFormMaker::sBottom, CFreeFormMaker::sTop);
                }
                const CDPoint top = maker->TopPt();
                ISegment *drop = maker->IncomingThrough(this, {top.x, barY}, top);
                if (drop)
                    drop->AutoSArw(false);
                chain = bandLink(*this, chain, drop);
                double nextX = stemX;
                for (int n = c + step; n != to; n += step)
                    if (const CLayoutMaker *next = Cell(r, n)) {
                        nextX = next->TopPt().x;
                        break;
                    }
                m_pending = chain;
                if (ISegment *bar = NewSegment(2, maker)) {
                    bar->Segment(top.x, barY, nextX, barY);
                    chain = bar;
                }
            }
        };
        side(0, half, 1);
        side(m_columns - 1, half - 1, -1);
        const double fromY =
            r == 0 ? BottomPt().y
                   : ToInches(m_bottomPoint.y + m_rowBars[size_t(r - 1)] - BottomSpacing());
        m_pending = chain;
        if (ISegment *stem = NewSegment(r == 0 ? 0 : 3, r == 0 ? nullptr : FirstInRow(r))) {
            stem->Segment(stemX, fromY, stemX, barY);
            chain = stem;
        }
    }
    if (chain && rows > 0) {
        chain->AutoSArw(m_kind != kGroup);
        chain->StartCap(capRound);
    }
    m_pending = chain;
    ClearGrid();
    m_rowBars.clear();
    FinishSegments(true);
}

} // namespace kvx::nsLayout

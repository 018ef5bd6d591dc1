#include "Tessarin/Layout/LayoutRects.h"

#include <algorithm>

namespace kvx::nsLayout {

namespace {

// Every add and absorb unites and moves rectangles: kept inline whatever else the unit holds.
[[gnu::always_inline]] inline CRect unitedRects(const CRect &a, const CRect &b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

[[gnu::always_inline]] inline CRect movedRect(const CRect &rect, int dx, int dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

} // namespace

// ---- CLayoutRects ------------------------------------------------------------------------

CLayoutRects::CLayoutRects(CBoundPool *pool)
    : m_ownPool(pool ? nullptr : std::make_unique<CBoundPool>())
    , m_pool(pool ? pool : m_ownPool.get())
    , m_left(&Lefter, m_pool)
    , m_right(&Righter, m_pool)
{}

CLayoutRects::~CLayoutRects()
{
    if (!m_ownPool) {
        m_left.Clear();
        m_right.Clear();
    }
}

void CLayoutRects::Reset(bool empty)
{
    m_left.Clear();
    m_right.Clear();
    m_rect = CRect();
    m_empty = empty ? 1 : 0;
}

void CLayoutRects::SetRect(const CRect &rect)
{
    Reset(true);
    AddRect(rect);
}

void CLayoutRects::AddRect(const CRect &rect)
{
    const CBoundSegment left{rect.left, rect.top, rect.bottom};
    const CBoundSegment right{rect.right, rect.top, rect.bottom};
    if (IsEmpty()) {
        // Appended as they are: a zero-height rectangle still leaves its segments.
        m_empty = 0;
        m_rect = rect;
        m_left.Clear();
        m_right.Clear();
        CBound::CPosition leftEnd = m_left.Head();
        m_left.insertBefore(leftEnd, left);
        CBound::CPosition rightEnd = m_right.Head();
        m_right.insertBefore(rightEnd, right);
        return;
    }
    m_rect = unitedRects(m_rect, rect);
    if (!m_left.InsertBelowEnd(left)) {
        CBound::CPosition leftAt = m_left.Head();
        m_left.Insert(left, leftAt);
    }
    if (!m_right.InsertBelowEnd(right)) {
        CBound::CPosition rightAt = m_right.Head();
        m_right.Insert(right, rightAt);
    }
}

void CLayoutRects::AddRectOnTop(const CRect &rect)
{
    if (IsEmpty()) {
        AddRect(rect);
        return;
    }
    m_rect = unitedRects(m_rect, rect);
    m_left.InsertFromHead({rect.left, rect.top, rect.bottom});
    m_right.InsertFromHead({rect.right, rect.top, rect.bottom});
}

void CLayoutRects::AddSide(const CRect &rect, bool left)
{
    if (IsEmpty()) {
        AddRect(rect);
        return;
    }
    m_rect = unitedRects(m_rect, rect);
    CBound &bound = left ? m_left : m_right;
    const CBoundSegment side{left ? rect.left : rect.right, rect.top, rect.bottom};
    if (!bound.InsertBelowEnd(side)) {
        CBound::CPosition at = bound.Head();
        bound.Insert(side, at);
    }
}

void CLayoutRects::Add(const CLayoutRects &other, int dx, int dy)
{
    if (other.IsEmpty())
        return;
    const CRect moved = movedRect(other.m_rect, dx, dy);
    m_rect = IsEmpty() ? moved : unitedRects(m_rect, moved);
    m_empty = 0;
    m_left.Merge(other.m_left, dx, dy);
    m_right.Merge(other.m_right, dx, dy);
}

void CLayoutRects::Add(const CLayoutRects &other)
{
    if (other.IsEmpty())
        return;
    if (!IsEmpty()) {
        Add(other, 0, 0);
        return;
    }
    // An empty outline takes the other's segments as they are.
    m_rect = other.m_rect;
    m_empty = 0;
    for (CBound *bound : {&m_left, &m_right}) {
        const CBound &from = bound == &m_left ? other.m_left : other.m_right;
        bound->Clear();
        CBound::CPosition end = bound->Head();
        for (const CBoundSegment &segment : from.Segments()) {
            bound->insertBefore(end, segment);
            bound->step(end);
        }
    }
}

void CLayoutRects::Absorb(CLayoutRects &other, int dx, int dy)
{
    if (other.IsEmpty())
        return;
    const CRect moved = movedRect(other.m_rect, dx, dy);
    m_rect = IsEmpty() ? moved : unitedRects(m_rect, moved);
    m_empty = 0;
    m_left.Absorb(other.m_left, dx, dy);
    m_right.Absorb(other.m_right, dx, dy);
}

void CLayoutRects::AbsorbRect(const CRect &rect, const CBoundPool *from, int dx, int dy)
{
    const CRect moved = movedRect(rect, dx, dy);
    m_rect = IsEmpty() ? moved : unitedRects(m_rect, moved);
    m_empty = 0;
    const bool samePool = from == m_pool;
    m_left.absorbSegment({moved.left, moved.top, moved.bottom}, samePool);
    m_right.absorbSegment({moved.right, moved.top, moved.bottom}, samePool);
}

void CLayoutRects::AbsorbOneSide(CLayoutRects &other, int dx, int dy, bool left)
{
    if (other.IsEmpty())
        return;
    const CRect moved = movedRect(other.m_rect, dx, dy);
    m_rect = IsEmpty() ? moved : unitedRects(m_rect, moved);
    m_empty = 0;
    // The merge of the other side would step over segments that beat every one of its own
    // and change nothing; its nodes are given back as Absorb would have dropped them.
    if (left) {
        m_left.Absorb(other.m_left, dx, dy);
        other.m_right.Clear();
    } else {
        other.m_left.Clear();
        m_right.Absorb(other.m_right, dx, dy);
    }
}

void CLayoutRects::AbsorbRectOneSide(const CRect &rect, const CBoundPool *from, int dx, int dy,
                                     bool left)
{
    const CRect moved = movedRect(rect, dx, dy);
    m_rect = IsEmpty() ? moved : unitedRects(m_rect, moved);
    m_empty = 0;
    CBound &bound = left ? m_left : m_right;
    bound.absorbSegment({left ? moved.left : moved.right, moved.top, moved.bottom}, from == m_pool);
}

bool CLayoutRects::AbsorbRectRightOfAll(const CRect &rect, const CBoundPool *from, int dx, int dy)
{
    const CRect moved = movedRect(rect, dx, dy);
    if (IsEmpty() || m_left.IsEmpty() || moved.top >= moved.bottom || moved.left < m_rect.right)
        return false;
    // A box touching the outline's right (boxes of a row placed side by side without a gap) is
    // right of every segment of the left bound unless one stands at that x (a part of no width
    // on the right edge), which Insert would join with the rectangle's side.
    if (moved.left == m_rect.right)
        for (CBound::CPosition p = m_left.Head(); p.node; m_left.step(p))
            if (m_left.valueAt(p).x >= moved.left)
                return false;
    // Every segment of the left bound lies left of the rectangle: Insert's walk keeps them
    // all and, over a bound without a gap, adds the rectangle's part below the last one. The
    // bound is not empty, so its first and last segments are read without First and Last.
    const CBound::CPosition head = m_left.Head();
    const CBound::CPosition tail{nullptr, m_left.m_tail,
                                 m_left.m_dx + m_left.m_tailDx - m_left.m_tail->linkDx,
                                 m_left.m_dy + m_left.m_tailDy - m_left.m_tail->linkDy};
    const SBoundSegment first = m_left.valueAt(head), last = m_left.valueAt(tail);
    if (first.top > moved.top || last.bottom < moved.top)
        return false;
    if (moved.bottom > last.bottom &&
        !m_left.InsertBelowEnd({moved.left, last.bottom, moved.bottom}))
        return false;
    const int rightBefore = m_rect.right;
    m_rect = unitedRects(m_rect, moved);
    m_empty = 0;
    // The right side lies right of every segment of the right bound (the outline's right).
    const SBoundSegment right{moved.right, moved.top, moved.bottom};
    if (moved.right > rightBefore)
        m_right.absorbSegmentBeyondAll(right, from == m_pool);
    else
        m_right.absorbSegment(right, from == m_pool);
    return true;
}

bool CLayoutRects::PlaceRectRightOfAll(const CRect &rect, const CBoundPool *from, int gap,
                                       int &shift)
{
    DistanceToRect(rect, shift, gap);
    return AbsorbRectRightOfAll(rect, from, shift, 0);
}

bool CLayoutRects::TakeRectAbove(const CRect &rect, int dx, int dy)
{
    if (IsEmpty() || rect.top >= rect.bottom)
        return false;
    // The first segment of each bound, where it will stand.
    const CBound::CPosition leftHead = m_left.Head(), rightHead = m_right.Head();
    CBoundSegment left{}, right{};
    if (leftHead.node) {
        left = m_left.valueAt(leftHead);
        if (left.top + dy < rect.bottom)
            return false;
    }
    if (rightHead.node) {
        right = m_right.valueAt(rightHead);
        if (right.top + dy < rect.bottom)
            return false;
    }
    Offset(dx, dy);
    m_rect = unitedRects(m_rect, rect);
    // As CBound::Absorb into the rectangle's bound: the side of the rectangle goes first, and
    // joins the first segment when that starts where it ends with the same x.
    auto putAbove = [&](CBound &bound, bool had, CBoundSegment first, int x) {
        CBound::CPosition head = bound.Head();
        first = {first.x + dx, first.top + dy, first.bottom + dy};
        if (had && first.top == rect.bottom && first.x == x && first.top < first.bottom) {
            bound.setValueAt(head, {x, rect.top, first.bottom});
            return;
        }
        bound.insertBefore(head, {x, rect.top, rect.bottom});
    };
    putAbove(m_left, leftHead.node != nullptr, left, rect.left);
    putAbove(m_right, rightHead.node != nullptr, right, rect.right);
    return true;
}

bool CLayoutRects::Distance(const CLayoutRects &other, int &shift, int gap) const
{
    if (IsEmpty() || other.IsEmpty())
        return false;
    if (other.m_rect.bottom < m_rect.top || m_rect.bottom < other.m_rect.top)
        return false;
    if (other.m_rect.left >= m_rect.right + gap)
        return false;
    const int needed = m_right.Distance(other.m_left, shift, gap);
    if (needed <= shift)
        return false;
    shift = needed;
    return true;
}

bool CLayoutRects::DistanceToRect(const CRect &right, int &shift, int gap) const
{
    if (IsEmpty())
        return false;
    if (right.bottom < m_rect.top || m_rect.bottom < right.top)
        return false;
    if (right.left >= m_rect.right + gap)
        return false;
    // As CBound::Distance with the rectangle's left side as the other bound.
    int needed = shift;
    CBound::CPosition p = m_right.Head();
    while (p.node && m_right.valueAt(p).bottom < right.top)
        m_right.step(p);
    // No segment of the right bound stands right of the outline's right, so the first one
    // there that meets the rectangle's height gives the distance.
    for (; p.node; m_right.step(p)) {
        const CBoundSegment v = m_right.valueAt(p);
        if (v.top > right.bottom)
            break;
        needed = std::max(needed, gap + v.x - right.left);
        if (v.x == m_rect.right)
            break;
    }
    if (needed <= shift)
        return false;
    shift = needed;
    return true;
}

bool CLayoutRects::DistanceFromRect(const CRect &left, int &shift, int gap) const
{
    if (IsEmpty())
        return false;
    if (m_rect.bottom < left.top || left.bottom < m_rect.top)
        return false;
    if (m_rect.left >= left.right + gap)
        return false;
    // As CBound::Distance with the rectangle's right side as this side's bound.
    int needed = shift;
    for (CBound::CPosition p = m_left.Head(); p.node; m_left.step(p)) {
        const CBoundSegment s = m_left.valueAt(p);
        if (left.bottom < s.top)
            break;
        if (left.top > s.bottom)
            continue;
        needed = std::max(needed, gap + left.right - s.x);
    }
    if (needed <= shift)
        return false;
    shift = needed;
    return true;
}

bool CLayoutRects::DistanceToSide(const CRect &right, const CBoundSegment *side, int count,
                                  int &shift, int gap) const
{
    if (IsEmpty())
        return false;
    if (right.bottom < m_rect.top || m_rect.bottom < right.top)
        return false;
    if (right.left >= m_rect.right + gap)
        return false;
    // As CBound::Distance with `side` as the other bound.
    int needed = shift;
    CBound::CPosition start = m_right.Head();
    for (int i = 0; i < count; ++i) {
        const CBoundSegment &s = side[i];
        while (start.node && m_right.valueAt(start).bottom < s.top)
            m_right.step(start);
        if (!start.node)
            break;
        // As in DistanceToRect, a segment at the outline's right ends the walk for s.
        for (CBound::CPosition p = start; p.node; m_right.step(p)) {
            const CBoundSegment v = m_right.valueAt(p);
            if (v.top > s.bottom)
                break;
            needed = std::max(needed, gap + v.x - s.x);
            if (v.x == m_rect.right)
                break;
        }
    }
    if (needed <= shift)
        return false;
    shift = needed;
    return true;
}

bool CLayoutRects::DistanceFromSide(const CRect &left, const CBoundSegment *side, int count,
                                    int &shift, int gap) const
{
    if (IsEmpty())
        return false;
    if (m_rect.bottom < left.top || left.bottom < m_rect.top)
        return false;
    if (m_rect.left >= left.right + gap)
        return false;
    // As CBound::Distance with `side` as the left outline's bound.
    int needed = shift, start = 0;
    for (CBound::CPosition from = m_left.Head(); from.node; m_left.step(from)) {
        const CBoundSegment s = m_left.valueAt(from);
        while (start < count && side[start].bottom < s.top)
            ++start;
        if (start == count)
            break;
        for (int p = start; p < count && side[p].top <= s.bottom; ++p)
            needed = std::max(needed, gap + side[p].x - s.x);
    }
    if (needed <= shift)
        return false;
    shift = needed;
    return true;
}

void CLayoutRects::CutAt(int y, CLayoutRects &receiver)
{
    const bool leftMoved = m_left.CutAt(y, receiver.m_left, m_rect.left);
    const bool rightMoved = m_right.CutAt(y, receiver.m_right, m_rect.right);
    if (m_left.IsEmpty()) {
        Reset(true);
        return;
    }
    // The extremes are walked for again only when a moved segment held one.
    m_rect.top = m_left.First().top;
    m_rect.bottom = m_left.Last().bottom;
    if (leftMoved)
        m_rect.left = m_left.Extreme();
    if (rightMoved && !m_right.IsEmpty())
        m_rect.right = m_right.Extreme();
}

bool CLayoutRects::GetRect(CRect &rect) const
{
    rect = m_rect;
    return !IsEmpty();
}

void CLayoutRects::ReleaseSegments()
{
    m_left.Clear();
    m_right.Clear();
}

} // namespace kvx::nsLayout

#include "Tessarin/Layout/LayoutRects.h"

#include <algorithm>
#include <stdexcept>

namespace kvx::nsLayout {

int Lefter(int a, int b)
{
    return b - a;
}

int Righter(int a, int b)
{
    return a - b;
}

namespace {

CRect unitedRects(const CRect &a, const CRect &b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

CRect movedRect(const CRect &rect, int dx, int dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

} // namespace

// ---- CBound ------------------------------------------------------------------------------

using CBound = CLayoutRects::CBound;
using CBoundSegment = CLayoutRects::CBoundSegment;

CBound::CBound(Compare compare, CBoundPool *pool)
    : m_compare(compare)
    , m_pool(pool)
{}

CBound::~CBound() = default;

CBound::CPosition CBound::Head() const
{
    return {nullptr, m_head, m_dx, m_dy};
}

CBoundSegment CBound::valueAt(const CPosition &position) const
{
    const SBoundNode &node = *position.node;
    const int dx = position.prevDx + node.linkDx;
    const int dy = position.prevDy + node.linkDy;
    return {node.x + dx, node.top + dy, node.bottom + dy};
}

void CBound::setValueAt(const CPosition &position, const CBoundSegment &value)
{
    SBoundNode &node = *position.node;
    const int dx = position.prevDx + node.linkDx;
    const int dy = position.prevDy + node.linkDy;
    node.x = value.x - dx;
    node.top = value.top - dy;
    node.bottom = value.bottom - dy;
}

void CBound::step(CPosition &position) const
{
    position.prevDx += position.node->linkDx;
    position.prevDy += position.node->linkDy;
    position.prev = position.node;
    position.node = position.node->next;
}

void CBound::insertBefore(CPosition &position, const CBoundSegment &value)
{
    SBoundNode *node = m_pool->Allocate();
    node->x = value.x - position.prevDx;
    node->top = value.top - position.prevDy;
    node->bottom = value.bottom - position.prevDy;
    node->next = position.node;
    if (position.prev)
        position.prev->next = node;
    else
        m_head = node;
    if (!position.node) {
        m_tail = node;
        m_tailDx = position.prevDx - m_dx;
        m_tailDy = position.prevDy - m_dy;
    }
    position.node = node;
}

void CBound::removeAt(CPosition &position)
{
    SBoundNode *node = position.node;
    SBoundNode *next = node->next;
    if (next) {
        next->linkDx += node->linkDx;
        next->linkDy += node->linkDy;
    } else {
        m_tail = position.prev;
        m_tailDx = position.prevDx - m_dx;
        m_tailDy = position.prevDy - m_dy;
    }
    if (position.prev)
        position.prev->next = next;
    else
        m_head = next;
    m_pool->Release(node);
    position.node = next;
}

void CBound::Insert(const CBoundSegment &segment, CPosition &position)
{
    CBoundSegment s = segment;
    if (s.top == s.bottom)
        return;
    while (position.node) {
        CBoundSegment q = valueAt(position);
        if (q.bottom < s.top) {
            step(position);
            continue;
        }
        if (q.top >= s.bottom) {
            if (q.x != s.x) {
                insertBefore(position, s);
            } else {
                q.top = s.top;
                setValueAt(position, q);
            }
            return;
        }
        const int order = ordered(s.x, q.x);
        if (order < 0) {
            // q is more extreme: only the parts of s above and below q remain.
            if (s.top < q.top) {
                insertBefore(position, {s.x, s.top, q.top});
                step(position);
            }
            if (q.bottom >= s.bottom)
                return;
            s.top = q.bottom;
            step(position);
            continue;
        }
        if (order == 0) {
            const int top = std::min(s.top, q.top);
            if (q.bottom >= s.bottom) {
                q.top = top;
                setValueAt(position, q);
                return;
            }
            s.top = top;
            removeAt(position);
            continue;
        }
        // s is more extreme.
        if (q.top < s.top) {
            if (q.bottom > s.bottom) {
                insertBefore(position, {q.x, q.top, s.top});
                step(position);
                insertBefore(position, s);
                step(position);
                q.top = s.bottom;
                setValueAt(position, q);
                return;
            }
            q.bottom = s.top;
            setValueAt(position, q);
            step(position);
            continue;
        }
        if (q.bottom > s.bottom) {
            q.top = s.bottom;
            setValueAt(position, q);
            insertBefore(position, s);
            return;
        }
        removeAt(position);
    }
    insertBefore(position, s);
}

void CBound::Merge(const CBound &other, int dx, int dy)
{
    CPosition position = Head();
    CPosition from = other.Head();
    from.prevDx += dx;
    from.prevDy += dy;
    while (from.node) {
        Insert(other.valueAt(from), position);
        other.step(from);
    }
}

void CBound::spliceTail(const CPosition &at, CBound &other, const CPosition &from, int dx,
                        int dy)
{
    SBoundNode *first = from.node;
    first->linkDx = from.prevDx + first->linkDx - at.prevDx;
    first->linkDy = from.prevDy + first->linkDy - at.prevDy;
    if (at.prev)
        at.prev->next = first;
    else
        m_head = first;
    m_tail = other.m_tail;
    m_tailDx = other.m_dx + dx + other.m_tailDx - m_dx;
    m_tailDy = other.m_dy + dy + other.m_tailDy - m_dy;
    if (from.prev)
        from.prev->next = nullptr;
    else
        other.m_head = nullptr;
    other.m_tail = from.prev;
    other.m_tailDx = from.prevDx - dx - other.m_dx;
    other.m_tailDy = from.prevDy - dy - other.m_dy;
    if (!other.m_head)
        other.m_tail = nullptr;
}

void CBound::Absorb(CBound &other, int dx, int dy)
{
    if (!samePool(other)) {
        Merge(other, dx, dy);
        other.Clear();
        return;
    }
    CPosition from = other.Head();
    from.prevDx += dx;
    from.prevDy += dy;
    if (!from.node)
        return;
    CPosition position = Head();
    if (m_tail) {
        // The other bound starts at or below this one's end: only the last node can take part.
        CPosition last{nullptr, m_tail, m_dx + m_tailDx - m_tail->linkDx,
                       m_dy + m_tailDy - m_tail->linkDy};
        CBoundSegment end = valueAt(last);
        CBoundSegment first = other.valueAt(from);
        if (end.top < end.bottom && first.top >= end.bottom) {
            if (first.top == end.bottom && first.x == end.x && first.top < first.bottom) {
                end.bottom = first.bottom;
                setValueAt(last, end);
                other.removeAt(from);
            }
            if (from.node) {
                CPosition after{m_tail, nullptr, m_dx + m_tailDx, m_dy + m_tailDy};
                spliceTail(after, other, from, dx, dy);
            }
            return;
        }
    }
    while (from.node) {
        if (!position.node) {
            spliceTail(position, other, from, dx, dy);
            return;
        }
        Insert(other.valueAt(from), position);
        other.removeAt(from);
    }
}

void CBound::absorbSegment(const CBoundSegment &s, bool samePool)
{
    // The steps of Absorb for a bound of one node.
    if (samePool && m_tail) {
        CPosition last{nullptr, m_tail, m_dx + m_tailDx - m_tail->linkDx,
                       m_dy + m_tailDy - m_tail->linkDy};
        CBoundSegment end = valueAt(last);
        if (end.top < end.bottom && s.top >= end.bottom) {
            if (s.top == end.bottom && s.x == end.x && s.top < s.bottom) {
                end.bottom = s.bottom;
                setValueAt(last, end);
                return;
            }
            CPosition after{m_tail, nullptr, m_dx + m_tailDx, m_dy + m_tailDy};
            insertBefore(after, s);
            return;
        }
    }
    CPosition position = Head();
    if (samePool && !position.node)
        insertBefore(position, s); // handed over as it is, a segment of no height too
    else
        Insert(s, position);
}

void CBound::Offset(int dx, int dy)
{
    m_dx += dx;
    m_dy += dy;
}

int CBound::Extreme() const
{
    if (!m_head)
        throw std::invalid_argument("the extreme of an empty bound");
    CPosition position = Head();
    int extreme = valueAt(position).x;
    for (step(position); position.node; step(position)) {
        const int x = valueAt(position).x;
        if (ordered(x, extreme) > 0)
            extreme = x;
    }
    return extreme;
}

int CBound::Distance(const CBound &other, int shift, int gap) const
{
    CPosition start = Head();
    for (CPosition from = other.Head(); from.node; other.step(from)) {
        const CBoundSegment s = other.valueAt(from);
        while (start.node && valueAt(start).bottom < s.top)
            step(start);
        if (!start.node)
            break; // this bound ends above what is left of the other
        for (CPosition p = start; p.node; step(p)) {
            const CBoundSegment v = valueAt(p);
            if (v.top > s.bottom)
                break;
            shift = std::max(shift, gap + v.x - s.x);
        }
    }
    return shift;
}

bool CBound::CutAt(int y, CBound &receiver, int extreme)
{
    bool movedExtreme = false;
    CPosition into = receiver.Head();
    while (m_head) {
        CPosition first = Head();
        CBoundSegment v = valueAt(first);
        if (v.bottom <= y) {
            receiver.Insert(v, into);
            movedExtreme = movedExtreme || v.x == extreme;
            removeAt(first);
            continue;
        }
        if (v.top < y) {
            receiver.Insert({v.x, v.top, y}, into);
            movedExtreme = movedExtreme || v.x == extreme;
            v.top = y;
            setValueAt(first, v);
        }
        break;
    }
    return movedExtreme;
}

void CBound::Clear()
{
    if (!m_pool->IsClosing()) {
        for (SBoundNode *node = m_head; node;) {
            SBoundNode *next = node->next;
            m_pool->Release(node);
            node = next;
        }
    }
    m_head = m_tail = nullptr;
    m_dx = m_dy = m_tailDx = m_tailDy = 0;
}

CBoundSegment CBound::First() const
{
    if (!m_head)
        throw std::invalid_argument("the first segment of an empty bound");
    return valueAt(Head());
}

CBoundSegment CBound::Last() const
{
    if (!m_tail)
        throw std::invalid_argument("the last segment of an empty bound");
    CPosition last{nullptr, m_tail, m_dx + m_tailDx - m_tail->linkDx,
                   m_dy + m_tailDy - m_tail->linkDy};
    return valueAt(last);
}

std::vector<CBoundSegment> CBound::Segments() const
{
    std::vector<CBoundSegment> segments;
    for (CPosition position = Head(); position.node; step(position))
        segments.push_back(valueAt(position));
    return segments;
}

int CBound::Count() const
{
    int count = 0;
    for (const SBoundNode *node = m_head; node; node = node->next)
        ++count;
    return count;
}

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
    CBound::CPosition leftAt = m_left.Head();
    m_left.Insert(left, leftAt);
    CBound::CPosition rightAt = m_right.Head();
    m_right.Insert(right, rightAt);
}

void CLayoutRects::AddSide(const CRect &rect, bool left)
{
    if (IsEmpty()) {
        AddRect(rect);
        return;
    }
    m_rect = unitedRects(m_rect, rect);
    CBound &bound = left ? m_left : m_right;
    CBound::CPosition at = bound.Head();
    bound.Insert({left ? rect.left : rect.right, rect.top, rect.bottom}, at);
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

void CLayoutRects::Offset(int dx, int dy)
{
    if (IsEmpty())
        return;
    m_rect = movedRect(m_rect, dx, dy);
    m_left.Offset(dx, dy);
    m_right.Offset(dx, dy);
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
    for (; p.node; m_right.step(p)) {
        const CBoundSegment v = m_right.valueAt(p);
        if (v.top > right.bottom)
            break;
        needed = std::max(needed, gap + v.x - right.left);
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

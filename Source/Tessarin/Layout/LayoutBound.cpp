#include "Tessarin/Layout/LayoutBound.h"

#include "Tessarin/Layout/BoundPool.h"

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

void CLayoutBound::Insert(const SBoundSegment &segment, CPosition &position)
{
    SBoundNode *spare = nullptr;
    insertWith(segment, position, spare);
}

void CLayoutBound::insertWith(const SBoundSegment &segment, CPosition &position, SBoundNode *&spare)
{
    SBoundSegment s = segment;
    if (s.top == s.bottom)
        return;
    while (position.node) {
        SBoundSegment q = valueAt(position);
        if (q.bottom < s.top) {
            step(position);
            continue;
        }
        if (q.top >= s.bottom) {
            if (q.x != s.x) {
                putBefore(position, s, spare);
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
                putBefore(position, {s.x, s.top, q.top}, spare);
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
                putBefore(position, {q.x, q.top, s.top}, spare);
                step(position);
                putBefore(position, s, spare);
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
            putBefore(position, s, spare);
            return;
        }
        removeAt(position);
    }
    putBefore(position, s, spare);
}

void CLayoutBound::Merge(const CLayoutBound &other, int dx, int dy)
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

void CLayoutBound::absorbSegment(const SBoundSegment &s, bool samePool)
{
    // The steps of Absorb for a bound of one node.
    if (samePool && m_tail) {
        CPosition last{nullptr, m_tail, m_dx + m_tailDx - m_tail->linkDx,
                       m_dy + m_tailDy - m_tail->linkDy};
        SBoundSegment end = valueAt(last);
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

int CLayoutBound::Extreme() const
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

int CLayoutBound::Distance(const CLayoutBound &other, int shift, int gap) const
{
    CPosition start = Head();
    for (CPosition from = other.Head(); from.node; other.step(from)) {
        const SBoundSegment s = other.valueAt(from);
        while (start.node && valueAt(start).bottom < s.top)
            step(start);
        if (!start.node)
            break; // this bound ends above what is left of the other
        for (CPosition p = start; p.node; step(p)) {
            const SBoundSegment v = valueAt(p);
            if (v.top > s.bottom)
                break;
            shift = std::max(shift, gap + v.x - s.x);
        }
    }
    return shift;
}

bool CLayoutBound::CutAt(int y, CLayoutBound &receiver, int extreme)
{
    bool movedExtreme = false;
    CPosition into = receiver.Head();
    while (m_head) {
        CPosition first = Head();
        SBoundSegment v = valueAt(first);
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

void CLayoutBound::releaseAll()
{
    if (m_pool->IsClosing())
        return;
    for (SBoundNode *node = m_head; node;) {
        SBoundNode *next = node->next;
        m_pool->Release(node);
        node = next;
    }
}

SBoundSegment CLayoutBound::First() const
{
    if (!m_head)
        throw std::invalid_argument("the first segment of an empty bound");
    return valueAt(Head());
}

SBoundSegment CLayoutBound::Last() const
{
    if (!m_tail)
        throw std::invalid_argument("the last segment of an empty bound");
    CPosition last{nullptr, m_tail, m_dx + m_tailDx - m_tail->linkDx,
                   m_dy + m_tailDy - m_tail->linkDy};
    return valueAt(last);
}

std::vector<SBoundSegment> CLayoutBound::Segments() const
{
    std::vector<SBoundSegment> segments;
    for (CPosition position = Head(); position.node; step(position))
        segments.push_back(valueAt(position));
    return segments;
}

int CLayoutBound::Count() const
{
    int count = 0;
    for (const SBoundNode *node = m_head; node; node = node->next)
        ++count;
    return count;
}

} // namespace kvx::nsLayout

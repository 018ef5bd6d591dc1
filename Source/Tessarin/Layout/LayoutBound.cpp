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
    // A new node, the spare while it is there.
    auto put = [&](const SBoundSegment &value) {
        if (spare) {
            placeBefore(position, value, spare);
            spare = nullptr;
        } else {
            insertBefore(position, value);
        }
    };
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
                put(s);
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
                put({s.x, s.top, q.top});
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
                put({q.x, q.top, s.top});
                step(position);
                put(s);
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
            put(s);
            return;
        }
        removeAt(position);
    }
    put(s);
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

void CLayoutBound::spliceTail(const CPosition &at, CLayoutBound &other, const CPosition &from,
                              int dx, int dy)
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

void CLayoutBound::Absorb(CLayoutBound &other, int dx, int dy)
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
        SBoundSegment end = valueAt(last);
        SBoundSegment first = other.valueAt(from);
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
        const SBoundSegment s = other.valueAt(from);
        if (s.top == s.bottom) {
            other.removeAt(from); // Insert takes nothing of no height
            continue;
        }
        // The segments Insert steps over: above s, or ending where s starts with another x.
        SBoundSegment q = valueAt(position);
        while (q.bottom < s.top || (q.bottom == s.top && q.top < q.bottom && q.x != s.x)) {
            step(position);
            if (!position.node)
                break; // Insert appends s (the rest is not handed over as it is)
            q = valueAt(position);
        }
        if (position.node && s.top >= q.top && s.bottom <= q.bottom &&
            absorbWithin(position, q, other, from, s))
            continue;
        if (position.node && ordered(s.x, q.x) > 0 && absorbBeyond(position, other, from, s))
            continue;
        // The other bound's node goes over to stand for s (or the first piece Insert makes).
        SBoundNode *node = other.takeAt(from);
        insertWith(s, position, node);
        if (node)
            m_pool->Release(node);
    }
}

bool CLayoutBound::absorbWithin(CPosition &position, const SBoundSegment &q, CLayoutBound &other,
                                CPosition &from, SBoundSegment s)
{
    // A run of the other bound's first segments inside the height of the segment q the
    // position stands on (s the first, of height): those that q beats are dropped, those
    // that beat q are handed over as they are, in the segments Insert would leave (q's part
    // above the run, the run, q's part below it) and with the position where Insert would
    // leave it.
    if (ordered(s.x, q.x) <= 0) {
        // Insert leaves q as it is: every such segment goes, and the link of the first one
        // kept carries the offsets of those dropped.
        int dx = 0, dy = 0;
        do {
            SBoundNode *node = from.node;
            dx += node->linkDx;
            dy += node->linkDy;
            from.node = node->next;
            m_pool->Release(node);
            if (!from.node)
                break;
            s = {from.node->x + from.prevDx + dx + from.node->linkDx,
                 from.node->top + from.prevDy + dy + from.node->linkDy,
                 from.node->bottom + from.prevDy + dy + from.node->linkDy};
        } while (s.top >= q.top && s.bottom <= q.bottom &&
                 (s.top == s.bottom || ordered(s.x, q.x) <= 0));
        other.m_head = from.node;
        if (from.node) {
            from.node->linkDx += dx;
            from.node->linkDy += dy;
        } else {
            other.m_tail = nullptr;
            other.m_tailDx = from.prevDx - other.m_dx;
            other.m_tailDy = from.prevDy - other.m_dy;
        }
        return true;
    }
    if (s.bottom == q.bottom)
        return false;
    // The run: segments of height that follow each other without a gap, each beating q, each
    // with an x of its own (Insert would join two of the same), ending above q's bottom.
    SBoundNode *first = from.node, *last = first, *beforeLast = nullptr;
    int cx = from.prevDx + first->linkDx, cy = from.prevDy + first->linkDy; // at `last`
    int beforeLastDx = 0, beforeLastDy = 0;
    int count = 1;
    for (SBoundNode *next = first->next; next; next = next->next) {
        const int nx = cx + next->linkDx, ny = cy + next->linkDy;
        const SBoundSegment n{next->x + nx, next->top + ny, next->bottom + ny};
        if (n.top != s.bottom || n.bottom <= n.top || n.bottom >= q.bottom || n.x == s.x ||
            ordered(n.x, q.x) <= 0)
            break;
        beforeLast = last;
        beforeLastDx = cx;
        beforeLastDy = cy;
        last = next;
        cx = nx;
        cy = ny;
        s = n;
        ++count;
    }
    const int firstTop = first->top + from.prevDy + first->linkDy;
    const bool above = q.top < firstTop;
    if (above) {
        insertBefore(position, {q.x, q.top, firstTop});
        step(position);
    }
    // The run leaves the other bound; its next node keeps its value.
    SBoundNode *rest = last->next;
    other.m_head = rest;
    if (rest) {
        rest->linkDx += cx - from.prevDx;
        rest->linkDy += cy - from.prevDy;
    } else {
        other.m_tail = nullptr;
        other.m_tailDx = from.prevDx - other.m_dx;
        other.m_tailDy = from.prevDy - other.m_dy;
    }
    from.node = rest;
    // The run goes in before q, and q (now below the run) keeps its value and its links.
    SBoundNode *qNode = position.node;
    const int qDx = position.prevDx + qNode->linkDx, qDy = position.prevDy + qNode->linkDy;
    first->linkDx = from.prevDx + first->linkDx - position.prevDx;
    first->linkDy = from.prevDy + first->linkDy - position.prevDy;
    if (position.prev)
        position.prev->next = first;
    else
        m_head = first;
    last->next = qNode;
    qNode->linkDx = qDx - cx;
    qNode->linkDy = qDy - cy;
    qNode->top = s.bottom - qDy;
    if (count == 1 && above) {
        position.prev = last;
        position.prevDx = cx;
        position.prevDy = cy;
        return true; // Insert leaves the position on q
    }
    if (count == 1) {
        position.node = first;
        return true;
    }
    position.prev = beforeLast;
    position.prevDx = beforeLastDx;
    position.prevDy = beforeLastDy;
    position.node = last;
    return true;
}

bool CLayoutBound::absorbBeyond(CPosition &position, CLayoutBound &other, CPosition &from,
                                const SBoundSegment &s)
{
    // The run and the check, changing nothing, as Insert would meet this bound's segments for
    // each of the run's in turn: those it meets (starting above its end) must lie inside it,
    // and the first one below it (which Insert joins to it at the same x) must have another x.
    // `p` stays on the first segment the next one of the run meets.
    SBoundNode *const first = from.node;
    SBoundNode *last = nullptr, *beforeLast = nullptr;
    int lastDx = 0, lastDy = 0, beforeLastDx = 0, beforeLastDy = 0;
    SBoundSegment lastValue{};
    SBoundNode *n = first;
    int nDx = from.prevDx + first->linkDx, nDy = from.prevDy + first->linkDy;
    SBoundSegment v = s;
    CPosition p = position;
    for (;;) {
        if (last && (v.top != lastValue.bottom || v.top >= v.bottom || v.x == lastValue.x))
            break;
        CPosition c = p;
        bool beyond = true;
        for (; c.node; step(c)) {
            const SBoundSegment q = valueAt(c);
            if (q.top >= v.bottom) {
                beyond = q.x != v.x;
                break;
            }
            if (ordered(v.x, q.x) <= 0) {
                beyond = false;
                break;
            }
            if (q.bottom > v.bottom)
                break; // cut to start at v's end
        }
        if (!beyond)
            break;
        p = c;
        beforeLast = last;
        beforeLastDx = lastDx;
        beforeLastDy = lastDy;
        last = n;
        lastDx = nDx;
        lastDy = nDy;
        lastValue = v;
        n = n->next;
        if (!n)
            break;
        nDx += n->linkDx;
        nDy += n->linkDy;
        v = {n->x + nDx, n->top + nDy, n->bottom + nDy};
    }
    if (!last)
        return false;
    const int top = s.top, bottom = lastValue.bottom;
    const SBoundSegment q0 = valueAt(position);
    if (q0.top < top && q0.bottom > bottom)
        return false; // Insert splits it around the run's first segment

    clearSpan(position, top, bottom);
    // The run goes in before the position's segment, which keeps its value.
    SBoundNode *const rest = last->next;
    SBoundNode *const below = position.node;
    if (below) {
        below->linkDx += position.prevDx - lastDx;
        below->linkDy += position.prevDy - lastDy;
    } else {
        m_tail = last;
        m_tailDx = lastDx - m_dx;
        m_tailDy = lastDy - m_dy;
    }
    first->linkDx = from.prevDx + first->linkDx - position.prevDx;
    first->linkDy = from.prevDy + first->linkDy - position.prevDy;
    if (position.prev)
        position.prev->next = first;
    else
        m_head = first;
    last->next = below;
    // The run leaves the other bound; its next node keeps its value.
    other.m_head = rest;
    if (rest) {
        rest->linkDx += lastDx - from.prevDx;
        rest->linkDy += lastDy - from.prevDy;
    } else {
        other.m_tail = nullptr;
        other.m_tailDx = from.prevDx - other.m_dx;
        other.m_tailDy = from.prevDy - other.m_dy;
    }
    from.node = rest;
    // Insert leaves the position on the run's last segment.
    if (beforeLast) {
        position.prev = beforeLast;
        position.prevDx = beforeLastDx;
        position.prevDy = beforeLastDy;
    }
    position.node = last;
    return true;
}

void CLayoutBound::clearSpan(CPosition &position, int top, int bottom)
{
    if (!position.node)
        return;
    SBoundSegment q = valueAt(position);
    if (q.top < top) {
        q.bottom = top;
        setValueAt(position, q);
        step(position);
    }
    while (position.node) {
        q = valueAt(position);
        if (q.top >= bottom)
            return;
        if (q.bottom > bottom) {
            q.top = bottom;
            setValueAt(position, q);
            return;
        }
        removeAt(position);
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

void CLayoutBound::absorbSegmentBeyondAll(const SBoundSegment &s, bool samePool)
{
    if (s.top >= s.bottom || !m_head) {
        absorbSegment(s, samePool);
        return;
    }
    if (InsertBelowEnd(s))
        return; // what Insert's walk ends with there
    // Insert's walk where s beats every segment it meets and joins none: over those wholly
    // above it, then, unless one is split around s, those it covers go and those reaching out
    // of it are cut at its ends.
    CPosition position = Head();
    while (position.node && valueAt(position).bottom < s.top)
        step(position);
    if (position.node) {
        const SBoundSegment q = valueAt(position);
        if (q.top < s.top && q.bottom > s.bottom) {
            Insert(s, position);
            return;
        }
    }
    clearSpan(position, s.top, s.bottom);
    insertBefore(position, s);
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

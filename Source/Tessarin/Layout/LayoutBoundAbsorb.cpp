// CLayoutBound's merge that takes the other bound's nodes (Absorb) and its steps for the
// shapes a tree's gathering gives most: the other bound's part below this one handed over,
// runs inside one segment, beyond all they meet, or behind all they meet.

#include "Tessarin/Layout/BoundPool.h"
#include "Tessarin/Layout/LayoutBound.h"

namespace kvx::nsLayout {

void CLayoutBound::spliceTail(const CPosition &at, CLayoutBound &other, const CPosition &from,
                              int dx, int dy)
{
    linkAfterPrev(at, from, from.node);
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
        if (position.node) {
            const int order = ordered(s.x, q.x);
            if (order > 0 ? absorbBeyond(position, other, from, s)
                          : order < 0 && absorbBehind(position, other, from, s))
                continue;
        }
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
        restartAt(other, from, from.node, dx, dy);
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
    restartAt(other, from, rest, cx - from.prevDx, cy - from.prevDy);
    from.node = rest;
    // The run goes in before q, and q (now below the run) keeps its value and its links.
    SBoundNode *qNode = position.node;
    const int qDx = position.prevDx + qNode->linkDx, qDy = position.prevDy + qNode->linkDy;
    linkRunBefore(position, from, first, last);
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
    // The comparison, looked up once for the walk (which meets a segment or two for each of
    // the run's): whether a beats b.
    const bool rightward = m_compare == &Righter, leftward = m_compare == &Lefter;
    auto beats = [this, rightward, leftward](int a, int b) {
        return rightward ? a > b : leftward ? a < b : m_compare(a, b) > 0;
    };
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
            if (!beats(v.x, q.x)) {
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
    SBoundSegment q0 = valueAt(position);
    if (p.node == position.node) {
        if (q0.top < top)
            return false; // Insert splits it around the run's first segment
    } else {
        // The segments the check stepped over lie inside the run's heights and go; the first
        // is cut to end at the run's top where it starts above it.
        CPosition start = position;
        if (q0.top < top) {
            q0.bottom = top;
            setValueAt(start, q0);
            step(start);
        }
        if (start.node != p.node) {
            for (SBoundNode *node = start.node; node != p.node;) {
                SBoundNode *next = node->next;
                m_pool->Release(node);
                node = next;
            }
            if (p.node) {
                p.node->linkDx += p.prevDx - start.prevDx;
                p.node->linkDy += p.prevDy - start.prevDy;
            } // else the run becomes the tail below
            if (start.prev)
                start.prev->next = p.node;
            else
                m_head = p.node;
        }
        position = {start.prev, p.node, start.prevDx, start.prevDy};
    }
    // The segment the check stopped on is cut to start at the run's end where it reaches in.
    if (position.node) {
        SBoundSegment q = valueAt(position);
        if (q.top < bottom) {
            q.top = bottom;
            setValueAt(position, q);
        }
    }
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
    linkRunBefore(position, from, first, last);
    // The run leaves the other bound; its next node keeps its value.
    restartAt(other, from, rest, lastDx - from.prevDx, lastDy - from.prevDy);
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

bool CLayoutBound::absorbBehind(CPosition &position, CLayoutBound &other, CPosition &from,
                                SBoundSegment s)
{
    // Insert's walk for each of the other bound's first segments in turn, changing nothing
    // until the segment is known to go: one that every segment of this bound it meets beats,
    // over heights they cover without a gap, leaves nothing; the part of one that reaches
    // below this bound's end is appended with its node, as Insert appends it, and ends the run.
    enum class EWalk { Refused, Dropped, Trailing };
    // The walk for s (of height) from c (its segment q): over the segments Insert steps over
    // (as Absorb's loop), then over those s meets, q left on the last; `top` is left where a
    // part below this bound's end starts.
    auto walk = [this](CPosition &c, SBoundSegment &q, const SBoundSegment &s, int &top) {
        while (q.bottom < s.top || (q.bottom == s.top && q.top < q.bottom && q.x != s.x)) {
            step(c);
            if (!c.node)
                return EWalk::Refused; // Insert appends s
            q = valueAt(c);
        }
        for (top = s.top;; q = valueAt(c)) {
            if (q.top > top || ordered(s.x, q.x) >= 0)
                return EWalk::Refused; // a gap, or a segment s is not behind
            if (q.bottom >= s.bottom)
                return EWalk::Dropped;
            top = q.bottom;
            step(c);
            if (!c.node)
                return EWalk::Trailing;
        }
    };
    SBoundNode *n = from.node;
    int dx = 0, dy = 0; // the links of the nodes taken, carried over to the first one left
    bool any = false;
    SBoundSegment q = valueAt(position);
    for (;;) {
        CPosition c = position;
        SBoundSegment at = q;
        int top = 0;
        // A segment of no height goes (Insert leaves it out), and so does one inside the
        // position's segment that does not beat it (Insert leaves that segment as it is).
        EWalk result = EWalk::Dropped;
        if (s.top < s.bottom && (s.top < q.top || s.bottom > q.bottom || ordered(s.x, q.x) > 0)) {
            result = walk(c, at, s, top);
            if (result == EWalk::Refused)
                break;
        }
        SBoundNode *const next = n->next;
        dx += n->linkDx;
        dy += n->linkDy;
        if (result == EWalk::Trailing) {
            at = {s.x, top, s.bottom};
            placeBefore(c, at, n);
        } else {
            m_pool->Release(n);
        }
        position = c; // where Insert leaves it
        q = at;
        n = next;
        any = true;
        if (!n || result == EWalk::Trailing)
            break;
        const int nx = from.prevDx + dx + n->linkDx, ny = from.prevDy + dy + n->linkDy;
        s = {n->x + nx, n->top + ny, n->bottom + ny};
    }
    if (!any)
        return false;
    restartAt(other, from, n, dx, dy);
    from.node = n;
    return true;
}

} // namespace kvx::nsLayout

#pragma once

// CLayoutBound: one side of an outline (see CLayoutRects): a list of segments sorted by
// height, not overlapping in height, each holding the most extreme x (by the comparison) of
// its heights. Moving a bound is O(1) (a pending offset); merging, absorbing, measuring and
// cutting walk only as far as the shorter of the two bounds reaches.

#include "Tessarin/Layout/BoundPool.h"

#include <vector>

namespace kvx::nsLayout {

class CLayoutRects;

/// b - a: positive when a lies left of b (the left bound keeps the leftmost x).
int Lefter(int a, int b);
/// a - b: positive when a lies right of b (the right bound keeps the rightmost x).
int Righter(int a, int b);

/// One segment of a bound as read: x for every height from top to bottom.
struct SBoundSegment
{
    int x = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(const SBoundSegment &, const SBoundSegment &) = default;
};

/// Its nodes come from the outline's pool.
class CLayoutBound
{
public:
    using Compare = int (*)(int, int);

    /// A running list position: the node it stands on and the values read before it.
    struct CPosition
    {
        SBoundNode *prev = nullptr;
        SBoundNode *node = nullptr;
        int prevDx = 0; ///< the offset that applies to `prev` (the bound's own at the head)
        int prevDy = 0;
    };

    // Made and dropped for every column of a tree: inline.
    CLayoutBound(Compare compare, CBoundPool *pool)
        : m_compare(compare)
        , m_pool(pool)
    {}
    ~CLayoutBound() = default;
    CLayoutBound(const CLayoutBound &) = delete;
    CLayoutBound &operator=(const CLayoutBound &) = delete;

    bool IsEmpty() const { return m_head == nullptr; }
    CPosition Head() const;
    /// Merges one segment in, scanning from `position` (left on the first node that may
    /// still matter to a segment below this one).
    void Insert(const SBoundSegment &segment, CPosition &position);
    /// Insert from the head. A segment that ends at or above the first one (a tree's bar and
    /// stem over its children, a box over its branch) is put in front of it, or joins it at
    /// the same x, without the walk.
    void InsertFromHead(const SBoundSegment &segment);
    /// Insert of a segment of height that starts at or below the end of the last segment
    /// (of height): appended, or joined with the last segment where it starts at the same
    /// x (a column's line and stubs, a box stretched down). Answers false, changing
    /// nothing, for any other segment.
    bool InsertBelowEnd(const SBoundSegment &segment);
    /// Inserts copies of every segment of `other` moved by (dx, dy), in height order.
    void Merge(const CLayoutBound &other, int dx = 0, int dy = 0);
    /// As Merge, but takes the other bound's nodes (it is left empty); the part of `other`
    /// below this bound's last segment is handed over in one step.
    void Absorb(CLayoutBound &other, int dx = 0, int dy = 0);
    void Offset(int dx, int dy);
    /// The most extreme x of all segments; throws std::invalid_argument when empty.
    int Extreme() const;
    /// max(shift, gap + x(this) - x(other)) over the pairs of segments that overlap in
    /// height (touching counts); stops where the shorter bound ends.
    int Distance(const CLayoutBound &other, int shift, int gap) const;
    /// Moves the segments above y into `receiver` (splitting one across y); answers
    /// whether a moved segment held this bound's extreme `extreme`.
    bool CutAt(int y, CLayoutBound &receiver, int extreme);
    /// Gives the nodes back to the pool (most bounds cleared are empty: inline).
    void Clear()
    {
        if (m_head)
            releaseAll();
        m_head = m_tail = nullptr;
        m_dx = m_dy = m_tailDx = m_tailDy = 0;
    }
    /// Throws std::invalid_argument when empty.
    SBoundSegment First() const;
    SBoundSegment Last() const;
    std::vector<SBoundSegment> Segments() const;
    int Count() const;

private:
    SBoundSegment valueAt(const CPosition &position) const;
    void setValueAt(const CPosition &position, const SBoundSegment &value);
    void step(CPosition &position) const;
    /// A new node with `value` before the position's node; the position then stands on it.
    void insertBefore(CPosition &position, const SBoundSegment &value);
    /// insertBefore with `node` (taken from a bound of this pool) instead of a new one.
    void placeBefore(CPosition &position, const SBoundSegment &value, SBoundNode *node);
    /// insertBefore with the spare while there is one (then set to null).
    void putBefore(CPosition &position, const SBoundSegment &value, SBoundNode *&spare);
    /// Insert that puts `spare` (a node of this pool, out of every list) where it would make
    /// its first node, and then sets it to null; a spare left is the caller's. Absorb so moves
    /// the other bound's node over instead of taking a new one and releasing that one.
    /// Flattened: every merge of bounds runs it, and what it calls (a node put in at five
    /// places) is left a call by the compiler's choices in a large unit more than once.
    [[gnu::flatten]] void insertWith(const SBoundSegment &segment, CPosition &position,
                                     SBoundNode *&spare);
    void removeAt(CPosition &position);
    /// removeAt that answers the node instead of giving it back to the pool.
    SBoundNode *takeAt(CPosition &position);
    void releaseAll();
    /// `other` starts again at `rest` once the nodes before it were taken (`from` is the
    /// other's walk, standing on `rest`): `rest` keeps its value by adding `dx`, `dy` to its
    /// links; with nothing left, `other` is empty and ends where `from` stood.
    static void restartAt(CLayoutBound &other, const CPosition &from, SBoundNode *rest, int dx,
                          int dy);
    /// Links the other bound's node `first` (its walk `from` standing on it) in after the
    /// position's previous node (or as the head), `first` keeping its value; what follows it
    /// is the caller's.
    void linkAfterPrev(const CPosition &position, const CPosition &from, SBoundNode *first);
    /// Links the other bound's run `first` to `last` (its walk `from` standing on `first`) in
    /// before the position's node, `first` keeping its value.
    void linkRunBefore(const CPosition &position, const CPosition &from, SBoundNode *first,
                       SBoundNode *last);
    /// Hands `other`'s nodes from `from` on (with its read offset) to the end of this bound.
    void spliceTail(const CPosition &at, CLayoutBound &other, const CPosition &from, int dx,
                    int dy);
    /// Absorb's step for the other bound's first segments that lie inside the height of the
    /// position's segment `q`, taken as a run from `s`, the first (of height); answers false
    /// when Insert is to take s.
    bool absorbWithin(CPosition &position, const SBoundSegment &q, CLayoutBound &other,
                      CPosition &from, SBoundSegment s);
    /// Absorb's step for a run of the other bound's first segments (s the first, of height)
    /// that follow each other without a gap, each of height and of another x than the one
    /// before, each beyond every segment of this bound it meets (the right of a column placed
    /// right of a branch, on the right bound): this bound's segments over the run's heights go,
    /// those reaching out of them are cut at its ends, and the run's nodes are handed over as
    /// they are, the position left where Insert leaves it. A segment that Insert would join
    /// to the one below it ends the run before it; answers false, changing nothing, where s
    /// itself is not so placed or where Insert would split one segment around the whole run.
    bool absorbBeyond(CPosition &position, CLayoutBound &other, CPosition &from,
                      const SBoundSegment &s);
    /// Absorb's step for a run of the other bound's first segments (s the first, of height,
    /// behind the position's segment by the comparison) each behind every segment of this
    /// bound it meets, over heights they cover without a gap (the left of a column placed
    /// right of a branch, on the left bound): the run goes, as Insert keeps nothing of it; the
    /// part of its last segment below this bound's end is appended with its node. The position
    /// is left where Insert leaves it; answers false, changing nothing, where s is not so.
    bool absorbBehind(CPosition &position, CLayoutBound &other, CPosition &from, SBoundSegment s);
    /// Drops the segments from the position on that start above `bottom` (none starting above
    /// the span it clears): those ending at or above `bottom` go, one reaching below it is cut
    /// there; the position is left on the first segment below.
    void dropCovered(CPosition &position, int bottom);
    /// Absorb of a bound of the one segment `s` (its node from this bound's pool or not).
    void absorbSegment(const SBoundSegment &s, bool samePool);
    /// absorbSegment of an `s` that the caller knows lies beyond every segment of this bound
    /// (more extreme by the comparison), without Insert's comparisons. Inline: a box placed
    /// beside a row of boxes takes it in one step with the distance's walk.
    void absorbSegmentBeyondAll(const SBoundSegment &s, bool samePool);
    bool samePool(const CLayoutBound &other) const { return m_pool == other.m_pool; }

    /// The comparison, called directly for the two of the outlines (no call per segment).
    int ordered(int a, int b) const
    {
        return m_compare == &Lefter ? b - a : m_compare == &Righter ? a - b : m_compare(a, b);
    }

    Compare m_compare;
    CBoundPool *m_pool;
    SBoundNode *m_head = nullptr;
    SBoundNode *m_tail = nullptr;
    int m_dx = 0; ///< the pending offset of every segment
    int m_dy = 0;
    int m_tailDx = 0; ///< the links summed from the head to the tail
    int m_tailDy = 0;

    friend class CLayoutRects;
};

// The steps every walk over a bound takes: inline, as they come for every node.

inline CLayoutBound::CPosition CLayoutBound::Head() const
{
    return {nullptr, m_head, m_dx, m_dy};
}

inline void CLayoutBound::InsertFromHead(const SBoundSegment &segment)
{
    if (segment.top == segment.bottom)
        return; // Insert takes nothing of no height (a tree's bar or stem of no height)
    CPosition head = Head();
    if (head.node && segment.top < segment.bottom) {
        const SBoundSegment first = valueAt(head);
        if (first.top >= segment.bottom) {
            // Insert's first step there.
            if (first.x != segment.x)
                insertBefore(head, segment);
            else
                setValueAt(head, {first.x, segment.top, first.bottom});
            return;
        }
    }
    Insert(segment, head);
}

inline bool CLayoutBound::InsertBelowEnd(const SBoundSegment &segment)
{
    if (!m_tail || segment.top >= segment.bottom)
        return false;
    const CPosition last{nullptr, m_tail, m_dx + m_tailDx - m_tail->linkDx,
                         m_dy + m_tailDy - m_tail->linkDy};
    const SBoundSegment end = valueAt(last);
    if (end.top >= end.bottom || segment.top < end.bottom)
        return false;
    // What Insert's walk ends with there.
    if (segment.top == end.bottom && segment.x == end.x) {
        setValueAt(last, {end.x, end.top, segment.bottom});
        return true;
    }
    CPosition after{m_tail, nullptr, m_dx + m_tailDx, m_dy + m_tailDy};
    insertBefore(after, segment);
    return true;
}

inline SBoundSegment CLayoutBound::valueAt(const CPosition &position) const
{
    const SBoundNode &node = *position.node;
    const int dx = position.prevDx + node.linkDx;
    const int dy = position.prevDy + node.linkDy;
    return {node.x + dx, node.top + dy, node.bottom + dy};
}

inline void CLayoutBound::setValueAt(const CPosition &position, const SBoundSegment &value)
{
    SBoundNode &node = *position.node;
    const int dx = position.prevDx + node.linkDx;
    const int dy = position.prevDy + node.linkDy;
    node.x = value.x - dx;
    node.top = value.top - dy;
    node.bottom = value.bottom - dy;
}

inline void CLayoutBound::step(CPosition &position) const
{
    position.prevDx += position.node->linkDx;
    position.prevDy += position.node->linkDy;
    position.prev = position.node;
    position.node = position.node->next;
}

inline void CLayoutBound::restartAt(CLayoutBound &other, const CPosition &from, SBoundNode *rest,
                                    int dx, int dy)
{
    other.m_head = rest;
    if (rest) {
        rest->linkDx += dx;
        rest->linkDy += dy;
    } else {
        other.m_tail = nullptr;
        other.m_tailDx = from.prevDx - other.m_dx;
        other.m_tailDy = from.prevDy - other.m_dy;
    }
}

inline void CLayoutBound::linkAfterPrev(const CPosition &position, const CPosition &from,
                                        SBoundNode *first)
{
    first->linkDx = from.prevDx + first->linkDx - position.prevDx;
    first->linkDy = from.prevDy + first->linkDy - position.prevDy;
    if (position.prev)
        position.prev->next = first;
    else
        m_head = first;
}

inline void CLayoutBound::linkRunBefore(const CPosition &position, const CPosition &from,
                                        SBoundNode *first, SBoundNode *last)
{
    linkAfterPrev(position, from, first);
    last->next = position.node;
}

inline void CLayoutBound::insertBefore(CPosition &position, const SBoundSegment &value)
{
    placeBefore(position, value, m_pool->Allocate());
}

inline void CLayoutBound::placeBefore(CPosition &position, const SBoundSegment &value,
                                      SBoundNode *node)
{
    node->x = value.x - position.prevDx;
    node->top = value.top - position.prevDy;
    node->bottom = value.bottom - position.prevDy;
    node->linkDx = 0;
    node->linkDy = 0;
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

inline void CLayoutBound::putBefore(CPosition &position, const SBoundSegment &value,
                                    SBoundNode *&spare)
{
    if (spare) {
        placeBefore(position, value, spare);
        spare = nullptr;
    } else {
        insertBefore(position, value);
    }
}

inline void CLayoutBound::removeAt(CPosition &position)
{
    m_pool->Release(takeAt(position));
}

inline SBoundNode *CLayoutBound::takeAt(CPosition &position)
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
    position.node = next;
    return node;
}

inline void CLayoutBound::dropCovered(CPosition &position, int bottom)
{
    while (position.node) {
        SBoundSegment q = valueAt(position);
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

inline void CLayoutBound::absorbSegmentBeyondAll(const SBoundSegment &s, bool samePool)
{
    if (s.top >= s.bottom || !m_head) {
        absorbSegment(s, samePool);
        return;
    }
    // Insert's walk where s beats every segment it meets and joins none: over those wholly
    // above it, then, unless one is split around s, those it covers go and those reaching out
    // of it are cut at its ends. The first segment is looked at before the bound's end: a box
    // beside a row of boxes most often starts where the row does.
    CPosition position = Head();
    SBoundSegment q = valueAt(position);
    if (q.bottom < s.top) {
        if (InsertBelowEnd(s))
            return; // what Insert's walk ends with there
        do
            step(position);
        while (position.node && (q = valueAt(position)).bottom < s.top);
        if (!position.node) {
            insertBefore(position, s);
            return;
        }
    }
    if (q.top < s.top) {
        if (q.bottom > s.bottom) {
            Insert(s, position);
            return;
        }
        q.bottom = s.top;
        setValueAt(position, q);
        step(position);
    } else if (q.bottom <= s.bottom) {
        // The first segment met goes wholly: its node takes s, and the rest of the span is
        // cleared after it.
        setValueAt(position, s);
        step(position);
        dropCovered(position, s.bottom);
        return;
    }
    dropCovered(position, s.bottom);
    insertBefore(position, s);
}

inline void CLayoutBound::Offset(int dx, int dy)
{
    m_dx += dx;
    m_dy += dy;
}

} // namespace kvx::nsLayout

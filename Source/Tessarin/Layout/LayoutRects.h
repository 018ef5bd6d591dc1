#pragma once

// CLayoutRects: the outline of a laid-out part of a chart (a box, a column, a whole branch):
// its bounding rectangle and a left and a right bound that follow its shape height by height.
// Makers place branches by these bounds, so that the narrow top of one branch may slide under
// the wide bottom of its neighbour. Integer layout units, y growing downwards.
//
// Cost: moving an outline is O(1) (a pending offset on each bound); adding, measuring the
// distance to and cutting an outline walk only as far as the shorter of the two reaches, and
// Absorb hands the other outline's nodes over instead of copying them, so that a branch
// outline built bottom-up over a whole tree costs time linear in its boxes.

#include "Tessarin/Layout/BoundPool.h"
#include "Tessarin/Layout/LayoutUnits.h"

#include <memory>
#include <vector>

namespace kvx::nsLayout {

/// b - a: positive when a lies left of b (the left bound keeps the leftmost x).
int Lefter(int a, int b);
/// a - b: positive when a lies right of b (the right bound keeps the rightmost x).
int Righter(int a, int b);

class CLayoutRects
{
public:
    struct CBoundSegment
    {
        int x = 0;
        int top = 0;
        int bottom = 0;
        friend bool operator==(const CBoundSegment &, const CBoundSegment &) = default;
    };

    using Compare = int (*)(int, int);

    /// A list of segments sorted by height, not overlapping in height, each holding the most
    /// extreme x (by the comparison) of its heights. Nodes come from the outline's pool.
    class CBound
    {
    public:
        /// A running list position: the node it stands on and the values read before it.
        struct CPosition
        {
            SBoundNode *prev = nullptr;
            SBoundNode *node = nullptr;
            int prevDx = 0; ///< the offset that applies to `prev` (the bound's own at the head)
            int prevDy = 0;
        };

        CBound(Compare compare, CBoundPool *pool);
        ~CBound();
        CBound(const CBound &) = delete;
        CBound &operator=(const CBound &) = delete;

        bool IsEmpty() const { return m_head == nullptr; }
        CPosition Head() const;
        /// Merges one segment in, scanning from `position` (left on the first node that may
        /// still matter to a segment below this one).
        void Insert(const CBoundSegment &segment, CPosition &position);
        /// Inserts copies of every segment of `other` moved by (dx, dy), in height order.
        void Merge(const CBound &other, int dx = 0, int dy = 0);
        /// As Merge, but takes the other bound's nodes (it is left empty); the part of `other`
        /// below this bound's last segment is handed over in one step.
        void Absorb(CBound &other, int dx = 0, int dy = 0);
        void Offset(int dx, int dy);
        /// The most extreme x of all segments; throws std::invalid_argument when empty.
        int Extreme() const;
        /// max(shift, gap + x(this) - x(other)) over the pairs of segments that overlap in
        /// height (touching counts); stops where the shorter bound ends.
        int Distance(const CBound &other, int shift, int gap) const;
        /// Moves the segments above y into `receiver` (splitting one across y); answers
        /// whether a moved segment held this bound's extreme `extreme`.
        bool CutAt(int y, CBound &receiver, int extreme);
        void Clear();
        /// Throws std::invalid_argument when empty.
        CBoundSegment First() const;
        CBoundSegment Last() const;
        std::vector<CBoundSegment> Segments() const;
        int Count() const;

    private:
        CBoundSegment valueAt(const CPosition &position) const;
        void setValueAt(const CPosition &position, const CBoundSegment &value);
        void step(CPosition &position) const;
        /// A new node with `value` before the position's node; the position then stands on it.
        void insertBefore(CPosition &position, const CBoundSegment &value);
        void removeAt(CPosition &position);
        /// Hands `other`'s nodes from `from` on (with its read offset) to the end of this bound.
        void spliceTail(const CPosition &at, CBound &other, const CPosition &from, int dx, int dy);
        /// Absorb of a bound of the one segment `s` (its node from this bound's pool or not).
        void absorbSegment(const CBoundSegment &s, bool samePool);
        bool samePool(const CBound &other) const { return m_pool == other.m_pool; }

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

    /// Without a pool the outline keeps one of its own (outlines of one run share the run's).
    explicit CLayoutRects(CBoundPool *pool = nullptr);
    virtual ~CLayoutRects();
    CLayoutRects(const CLayoutRects &) = delete;
    CLayoutRects &operator=(const CLayoutRects &) = delete;

    void Reset(bool empty);
    void SetRect(const CRect &rect);
    void AddRect(const CRect &rect);
    /// Adds one side of `rect` to its bound only (the left side to the left bound, else the
    /// right side to the right one), for a rectangle whose other side lies inside the outline
    /// anyway: a line along a column's edge then costs the part of the bound it covers.
    void AddSide(const CRect &rect, bool left);
    void Add(const CLayoutRects &other, int dx, int dy);
    void Add(const CLayoutRects &other);
    /// Add and ReleaseSegments of `other` in one step: its nodes are handed over.
    void Absorb(CLayoutRects &other, int dx = 0, int dy = 0);
    /// Absorb of the outline of the one rectangle `rect` whose nodes would come from `from`,
    /// without making that outline.
    void AbsorbRect(const CRect &rect, const CBoundPool *from, int dx, int dy);
    void Offset(int dx, int dy);
    /// Widens `shift` to what `other`, standing to the right, needs to keep `gap` clear of
    /// this outline; answers whether it changed.
    bool Distance(const CLayoutRects &other, int &shift, int gap) const;
    /// Distance to the outline of the one rectangle `right` (its sides as its bounds).
    bool DistanceToRect(const CRect &right, int &shift, int gap) const;
    /// Distance of this outline, standing to the right, from the outline of `left`.
    bool DistanceFromRect(const CRect &left, int &shift, int gap) const;
    void CutAt(int y, CLayoutRects &receiver);
    bool IsEmpty() const { return m_empty != 0; }
    bool GetRect(CRect &rect) const;
    const CRect &Rect() const { return m_rect; }
    void ReleaseSegments();

    const CBound &LeftBound() const { return m_left; }
    const CBound &RightBound() const { return m_right; }
    CBoundPool *Pool() const { return m_pool; }

private:
    std::unique_ptr<CBoundPool> m_ownPool;
    CBoundPool *m_pool;
    CRect m_rect;
    int m_empty = 1;
    CBound m_left;
    CBound m_right;
};

} // namespace kvx::nsLayout

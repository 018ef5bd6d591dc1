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
#include "Tessarin/Layout/LayoutBound.h"
#include "Tessarin/Layout/LayoutUnits.h"

#include <memory>

namespace kvx::nsLayout {

class CLayoutRects
{
public:
    using CBoundSegment = SBoundSegment;
    using CBound = CLayoutBound;

    /// Without a pool the outline keeps one of its own (outlines of one run share the run's).
    explicit CLayoutRects(CBoundPool *pool = nullptr);
    virtual ~CLayoutRects();
    CLayoutRects(const CLayoutRects &) = delete;
    CLayoutRects &operator=(const CLayoutRects &) = delete;

    void Reset(bool empty);
    void SetRect(const CRect &rect);
    void AddRect(const CRect &rect);
    /// AddRect of a rectangle that most likely ends at or above the outline's top (a tree's
    /// bar and stem over its children): tried against the first segments before the walk.
    void AddRectOnTop(const CRect &rect);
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
    /// Absorb of an outline whose bound on one side would add nothing to this outline's: its
    /// `left` bound (the left one when true) is merged as Absorb merges it, and the other goes
    /// back to the pool unmerged. Only where the caller knows that every segment of that other
    /// bound, moved, lies in heights this outline's bound on that side covers without a gap,
    /// is beaten there by every segment it meets (no tie), and starts above that bound's end:
    /// a pair line's row, whose line stands between a left child's right side and the right
    /// bound, and between a right child's left side and the left bound.
    void AbsorbOneSide(CLayoutRects &other, int dx, int dy, bool left);
    /// AbsorbRect of such a rectangle: only its `left` side is merged.
    void AbsorbRectOneSide(const CRect &rect, const CBoundPool *from, int dx, int dy, bool left);
    /// As AbsorbRect, for a rectangle right of this whole outline (or touching its right where
    /// no segment of the left bound stands at that x) whose top lies within the
    /// left bound, when the caller knows that bound runs without a gap from its first segment
    /// to its last: the left bound then takes only what reaches below its end, without the
    /// walk from its head (which would find the rectangle beaten everywhere above). Answers
    /// false, changing nothing, where the rectangle is not so placed.
    bool AbsorbRectRightOfAll(const CRect &rect, const CBoundPool *from, int dx, int dy);
    /// DistanceToRect(rect, shift, gap) and then AbsorbRectRightOfAll(rect, from, shift, 0) in
    /// one step (a box placed beside a row of boxes: most boxes of a wide branch), both walks
    /// and the bounds' steps under them inline.
    [[gnu::flatten]] bool PlaceRectRightOfAll(const CRect &rect, const CBoundPool *from, int gap,
                                              int &shift);
    /// Moves this outline by (dx, dy) and puts `rect` above it: what the outline of `rect`
    /// (nodes of this pool) absorbing this one would hold, without moving this one's nodes.
    /// Only for a rectangle of height that ends at or above the first segment of each bound
    /// (a box over the branch below it), and an outline not empty; answers false, changing
    /// nothing, otherwise.
    bool TakeRectAbove(const CRect &rect, int dx, int dy);
    void Offset(int dx, int dy)
    {
        if (IsEmpty())
            return;
        m_rect = {m_rect.left + dx, m_rect.top + dy, m_rect.right + dx, m_rect.bottom + dy};
        m_left.Offset(dx, dy);
        m_right.Offset(dx, dy);
    }
    /// Widens `shift` to what `other`, standing to the right, needs to keep `gap` clear of
    /// this outline; answers whether it changed.
    bool Distance(const CLayoutRects &other, int &shift, int gap) const;
    /// Distance to the outline of the one rectangle `right` (its sides as its bounds).
    bool DistanceToRect(const CRect &right, int &shift, int gap) const;
    /// Distance of this outline, standing to the right, from the outline of `left`.
    bool DistanceFromRect(const CRect &left, int &shift, int gap) const;
    /// Distance to an outline of the rectangle `right` whose left bound is the `count`
    /// segments `side` (in height order), as if it were made.
    bool DistanceToSide(const CRect &right, const CBoundSegment *side, int count, int &shift,
                        int gap) const;
    /// Distance of this outline, standing to the right, from an outline of the rectangle
    /// `left` whose right bound is the `count` segments `side` (in height order).
    bool DistanceFromSide(const CRect &left, const CBoundSegment *side, int count, int &shift,
                          int gap) const;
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

#pragma once

// CMakerOutline: a maker's box or branch outline. Most boxes of a chart have no children, and
// the outline of such a box is its rectangle until a maker adds something to it that a
// rectangle cannot hold; so the outline keeps a rectangle and nothing else (no outline object,
// no bound nodes) and answers the outline questions from it. The first change that needs
// real bounds makes a CLayoutRects in the tree's arena, filled with what the rectangle stood
// for, and from then on the outline is that object.
//
// Every answer is the one the CLayoutRects of the same rectangle would give, the empty and
// the released states included (a released outline keeps its rectangle, no segments). A
// rectangle with a line of no width ending on its top (the drop line of a box lower in its
// row than the row's top) is kept so too: adding it is what makes most outlines of centred and
// bottom-aligned boxes. So is a rectangle whose sides each step in once below (a box stretched
// to its row by a line or a narrower piece below it, and a row of such boxes level with each
// other merged side by side).

#include "Tessarin/Layout/LayoutRects.h"

namespace kvx::nsLayout {

class CLayoutArena;

class CMakerOutline
{
public:
    explicit CMakerOutline(CLayoutArena &arena)
        : m_arena(&arena)
    {}
    /// An outline that, when it needs bounds, is made in `backing` (empty, of the tree's
    /// pool, kept by the caller for as long as this outline) instead of in the arena.
    explicit CMakerOutline(CLayoutRects &backing)
        : m_full(&backing)
        , m_backed(true)
    {}
    CMakerOutline(const CMakerOutline &) = delete;
    CMakerOutline &operator=(const CMakerOutline &) = delete;

    bool IsEmpty() const { return m_made ? m_full->IsEmpty() : m_state == sEmpty; }
    const CRect &Rect() const { return m_made ? m_full->Rect() : m_rect; }
    bool GetRect(CRect &rect) const;
    /// Whether the outline has become a CLayoutRects (tests and the benchmark count them).
    bool IsMade() const { return m_made; }
    /// A rectangle with its sides as its bounds (not made).
    bool IsRect() const { return isRect(); }

    // Reset, SetRect and Offset come once or more for every maker: inline.
    void Reset(bool empty)
    {
        if (m_made) {
            m_full->Reset(empty);
            return;
        }
        m_rect = CRect();
        m_state = empty ? sEmpty : sReleased;
    }
    void SetRect(const CRect &rect)
    {
        if (m_made) {
            m_full->SetRect(rect);
            return;
        }
        m_rect = rect;
        m_state = sRect;
    }
    void Offset(int dx, int dy)
    {
        if (m_made) {
            m_full->Offset(dx, dy);
        } else if (m_state != sEmpty) {
            m_rect = {m_rect.left + dx, m_rect.top + dy, m_rect.right + dx, m_rect.bottom + dy};
            m_stemX += dx;
            m_boxTop += dy;
            m_rightStepX += dx;
            m_rightStepY += dy;
        }
    }
    // AddRect and Absorb come for every child a maker gathers (a drop line inside the box, the
    // box into an empty column): those steps inline, the rest out of line.
    void AddRect(const CRect &rect)
    {
        if (!m_made && m_state == sRect && rect.top <= rect.bottom && rect.left >= m_rect.left &&
            rect.right <= m_rect.right && rect.top >= m_rect.top && rect.bottom <= m_rect.bottom)
            return; // inside the rectangle: nothing changes
        addRect(rect);
    }
    /// As AddRect, for a rectangle that most likely ends at or above the outline's top (see
    /// CLayoutRects::AddRectOnTop).
    void AddRectOnTop(const CRect &rect);
    void AddSide(const CRect &rect, bool left);
    void ReleaseSegments();
    void Add(const CLayoutRects &other, int dx, int dy);
    void Add(const CLayoutRects &other);
    void Add(const CMakerOutline &other, int dx, int dy);
    void Absorb(CLayoutRects &other, int dx = 0, int dy = 0);
    void Absorb(CMakerOutline &other, int dx = 0, int dy = 0)
    {
        if (!m_made && m_state == sEmpty && !other.m_made && other.m_state != sEmpty) {
            // An empty outline takes the other's segments as they are: the same rectangle.
            takeState(other, dx, dy);
            other.m_state = sReleased;
            return;
        }
        absorb(other, dx, dy);
    }
    /// Absorb of `other` while it is a rectangle, through CLayoutRects::AbsorbRectRightOfAll
    /// (the caller knows this outline's left bound has no gap); false, absorbing nothing,
    /// otherwise.
    bool AbsorbRectRightOfAll(CMakerOutline &other, int dx, int dy);
    /// For a made outline and a column of `from` that would hold only `rect` moved by dx, dy:
    /// what Distance(column, shift, gap) and then AbsorbRectRightOfAll(column, shift, 0) do,
    /// without the column. `shift` (0 on entry) gets the distance; answers whether the
    /// rectangle was absorbed (if not, nothing was, and the caller absorbs the column by
    /// `shift`).
    bool PlaceRectRightOfAll(const CRect &rect, const CBoundPool *from, int dx, int dy, int gap,
                             int &shift);
    void CutAt(int y, CLayoutRects &receiver);

    /// As CLayoutRects::Distance, with this outline on the left.
    bool Distance(const CLayoutRects &right, int &shift, int gap) const;
    bool Distance(const CMakerOutline &right, int &shift, int gap) const;
    /// left.Distance(this outline): this outline on the right of `left`.
    bool DistanceFrom(const CLayoutRects &left, int &shift, int gap) const;
    /// target.Absorb(this outline, dx, dy): the segments go to `target`, the rectangle stays.
    void AbsorbInto(CLayoutRects &target, int dx, int dy);
    /// Whether this outline, moved by dx, lies in the heights from..to (starting above to) and
    /// wholly left of x 0 (`left`) or wholly right of it; empty counts, and an outline kept in
    /// another form than a rectangle or a made outline does not. Such an outline goes into a
    /// row of a pair line (the line at x 0 from `from` to `to`) by AbsorbOneSideInto.
    bool BesideLine(int dx, int from, int to, bool left) const;
    /// target.Absorb(this outline, dx, 0) with CLayoutRects::AbsorbOneSide (its `left` bound
    /// merged, the other released), for an outline BesideLine answers true for.
    void AbsorbOneSideInto(CLayoutRects &target, int dx, bool left);
    /// target.Add(this outline, dx, dy).
    void AddInto(CLayoutRects &target, int dx, int dy) const;

    CBoundPool *Pool() const;
    /// The outline as a CLayoutRects, made first if it was still a rectangle.
    CLayoutRects &Full();
    /// The outline of a maker of `arena` as a maker's laying out begins with it, made or not:
    /// empty and not made, as a new maker's, its CLayoutRects left to the arena for the next
    /// outline made (a tree laid out again takes each step a new tree takes).
    void Restart(CLayoutArena &arena)
    {
        if (m_made && !m_backed)
            restartMade(arena);
    }
    /// The outline made a copy of `other` (another outline of the same tree), answering as it
    /// answers: its rectangle state as it is, a made outline's bounds added to an empty one.
    void CopyOf(const CMakerOutline &other, CLayoutArena &arena);

private:
    enum EState : unsigned char {
        sEmpty,    ///< nothing
        sRect,     ///< m_rect with its two sides as the bounds
        sReleased, ///< m_rect, no segments (they went to another outline)
        sStem,     ///< the rectangle from m_boxTop down, and a line at m_stemX above it
        sStep,     ///< m_rect, whose left side steps in to m_stemX at m_boxTop and whose right
                   ///< side steps in to m_rightStepX at m_rightStepY (a step at the bottom is
                   ///< none)
    };

    void addRect(const CRect &rect);
    void absorb(CMakerOutline &other, int dx, int dy);
    void restartMade(CLayoutArena &arena);
    /// Fills the empty `out` with what the rectangle stands for.
    void fillInto(CLayoutRects &out) const;
    bool isRect() const { return !m_made && m_state == sRect; }
    bool isStem() const { return !m_made && m_state == sStem; }
    bool isStep() const { return !m_made && m_state == sStep; }
    /// The bound of one side of a rectangle or a step outline, top down; its count.
    int sides(bool left, SBoundSegment (&out)[2]) const;
    /// AddRect of a piece below the rectangle, within its sides; false when it is none.
    bool stepBelow(const CRect &rect);
    /// Absorb of the level `other` wholly beside this one, both rectangles or steps; false
    /// when they are not so.
    bool absorbLevel(CMakerOutline &other, int dx, int dy);
    /// Distance of this rectangle or step outline to the rectangle or step outline `right`.
    bool distanceToSides(const CMakerOutline &right, int &shift, int gap) const;
    /// Takes the rectangle state of `other` (moved) as its own (inline: Absorb's first step).
    void takeState(const CMakerOutline &other, int dx, int dy)
    {
        m_rect = {other.m_rect.left + dx, other.m_rect.top + dy, other.m_rect.right + dx,
                  other.m_rect.bottom + dy};
        m_stemX = other.m_stemX + dx;
        m_boxTop = other.m_boxTop + dy;
        m_rightStepX = other.m_rightStepX + dx;
        m_rightStepY = other.m_rightStepY + dy;
        m_state = other.m_state;
    }
    /// Absorb of the made `other` into this rectangle by taking other's outline as this
    /// one's; answers false when the outlines do not allow it.
    bool takeOver(CMakerOutline &other, int dx, int dy);

    union {
        CLayoutArena *m_arena; ///< where the outline will be made (neither made nor backed)
        CLayoutRects *m_full;  ///< the outline once made, or the backing it will be made in
    };
    CRect m_rect;         ///< the outline's rectangle (in the stem state the line's top is its top)
    int m_stemX = 0;      ///< the stem's x; in the step state the left side's x below its step
    int m_boxTop = 0;     ///< the box's top; in the step state the height of the left step
    int m_rightStepX = 0; ///< in the step state, the right side's x below its step
    int m_rightStepY = 0; ///< in the step state, the height of the right step
    EState m_state = sEmpty;
    bool m_made = false;
    bool m_backed = false;
};

} // namespace kvx::nsLayout

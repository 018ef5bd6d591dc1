#include "Tessarin/Layout/MakerOutline.h"

#include "Tessarin/Layout/LayoutArena.h"

#include <algorithm>
#include <new>

namespace kvx::nsLayout {

namespace {

CRect makerOutlineMoved(const CRect &rect, int dx, int dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

/// Whether adding `inner` to the one-rectangle outline `outer` changes nothing: inside it on
/// every side (a rectangle of no height anywhere in it, too).
bool makerOutlineHolds(const CRect &outer, const CRect &inner)
{
    return inner.top <= inner.bottom && inner.left >= outer.left && inner.right <= outer.right &&
           inner.top >= outer.top && inner.bottom <= outer.bottom;
}

/// CLayoutRects::Distance of two one-rectangle outlines.
bool makerOutlineRectDistance(const CRect &left, const CRect &right, int &shift, int gap)
{
    if (right.bottom < left.top || left.bottom < right.top)
        return false;
    if (right.left >= left.right + gap)
        return false;
    const int needed = std::max(shift, gap + left.right - right.left);
    if (needed <= shift)
        return false;
    shift = needed;
    return true;
}

} // namespace

bool CMakerOutline::GetRect(CRect &rect) const
{
    rect = Rect();
    return !IsEmpty();
}

void CMakerOutline::addRect(const CRect &rect)
{
    if (!m_made) {
        if (m_state == sEmpty) {
            SetRect(rect);
            return;
        }
        if (m_state == sRect && makerOutlineHolds(m_rect, rect))
            return;
        if (m_state == sRect && rect.left == rect.right && rect.left >= m_rect.left &&
            rect.left <= m_rect.right && rect.bottom == m_rect.top && rect.top < rect.bottom) {
            // A drop line onto the top of the box.
            m_stemX = rect.left;
            m_boxTop = m_rect.top;
            m_rect.top = rect.top;
            m_state = sStem;
            return;
        }
        if (m_state == sRect && stepBelow(rect))
            return;
    }
    Full().AddRect(rect);
}

void CMakerOutline::AddRectOnTop(const CRect &rect)
{
    if (m_made || m_state == sStep)
        Full().AddRectOnTop(rect);
    else
        AddRect(rect);
}

void CMakerOutline::AddSide(const CRect &rect, bool left)
{
    if (!m_made) {
        if (m_state == sEmpty) {
            SetRect(rect);
            return;
        }
        if (m_state == sRect && makerOutlineHolds(m_rect, rect))
            return;
    }
    Full().AddSide(rect, left);
}

void CMakerOutline::ReleaseSegments()
{
    if (m_made)
        m_full->ReleaseSegments();
    else if (m_state == sRect || m_state == sStem || m_state == sStep)
        m_state = sReleased;
}

void CMakerOutline::Add(const CLayoutRects &other, int dx, int dy)
{
    if (!other.IsEmpty())
        Full().Add(other, dx, dy);
}

void CMakerOutline::Add(const CLayoutRects &other)
{
    if (!other.IsEmpty())
        Full().Add(other);
}

void CMakerOutline::Add(const CMakerOutline &other, int dx, int dy)
{
    if (other.m_made) {
        Add(*other.m_full, dx, dy);
        return;
    }
    if (other.m_state == sEmpty)
        return;
    CLayoutRects copy(Pool());
    other.fillInto(copy);
    Full().Add(copy, dx, dy);
}

void CMakerOutline::Absorb(CLayoutRects &other, int dx, int dy)
{
    if (!other.IsEmpty())
        Full().Absorb(other, dx, dy);
}

void CMakerOutline::absorb(CMakerOutline &other, int dx, int dy)
{
    if (other.m_made) {
        if (takeOver(other, dx, dy))
            return;
        Absorb(*other.m_full, dx, dy);
        return;
    }
    if (other.m_state == sEmpty)
        return;
    if (!m_made && m_state == sEmpty) {
        // An empty outline takes the other's segments as they are: the same rectangle.
        takeState(other, dx, dy);
        other.m_state = sReleased;
        return;
    }
    if (absorbLevel(other, dx, dy))
        return;
    if (other.m_state == sRect) {
        Full().AbsorbRect(other.m_rect, other.Pool(), dx, dy);
        other.m_state = sReleased;
        return;
    }
    CLayoutRects taken(Pool());
    other.fillInto(taken);
    Full().Absorb(taken, dx, dy);
    other.m_state = sReleased;
}

bool CMakerOutline::AbsorbRectRightOfAll(CMakerOutline &other, int dx, int dy)
{
    if (!other.isRect() || IsEmpty() ||
        !Full().AbsorbRectRightOfAll(other.m_rect, other.Pool(), dx, dy))
        return false;
    other.m_state = sReleased;
    return true;
}

bool CMakerOutline::PlaceRectRightOfAll(const CRect &rect, const CBoundPool *from, int dx, int dy,
                                        int gap, int &shift)
{
    const CRect moved{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    return m_full->PlaceRectRightOfAll(moved, from, gap, shift);
}

void CMakerOutline::CutAt(int y, CLayoutRects &receiver)
{
    Full().CutAt(y, receiver);
}

bool CMakerOutline::Distance(const CLayoutRects &right, int &shift, int gap) const
{
    if (m_made)
        return m_full->Distance(right, shift, gap);
    if (isStem()) {
        CLayoutRects bounds(Pool());
        fillInto(bounds);
        return bounds.Distance(right, shift, gap);
    }
    if (isStep()) {
        SBoundSegment own[2];
        const int count = sides(false, own);
        return right.DistanceFromSide(m_rect, own, count, shift, gap);
    }
    // An empty or released outline has no segments to keep clear of.
    return isRect() && right.DistanceFromRect(m_rect, shift, gap);
}

bool CMakerOutline::Distance(const CMakerOutline &right, int &shift, int gap) const
{
    if (right.m_made)
        return Distance(*right.m_full, shift, gap);
    if (right.isStem()) {
        CLayoutRects bounds(right.Pool());
        right.fillInto(bounds);
        return Distance(bounds, shift, gap);
    }
    if (right.isStep()) {
        if (isRect() || isStep())
            return distanceToSides(right, shift, gap);
        SBoundSegment theirs[2];
        const int count = right.sides(true, theirs);
        if (m_made)
            return m_full->DistanceToSide(right.m_rect, theirs, count, shift, gap);
        if (!isStem())
            return false; // an empty or released outline has no segments
        CLayoutRects bounds(Pool());
        fillInto(bounds);
        return bounds.DistanceToSide(right.m_rect, theirs, count, shift, gap);
    }
    if (!right.isRect())
        return false;
    if (isStep())
        return distanceToSides(right, shift, gap);
    if (isStem()) {
        CLayoutRects bounds(Pool());
        fillInto(bounds);
        return bounds.DistanceToRect(right.m_rect, shift, gap);
    }
    if (m_made)
        return m_full->DistanceToRect(right.m_rect, shift, gap);
    return isRect() && makerOutlineRectDistance(m_rect, right.m_rect, shift, gap);
}

bool CMakerOutline::DistanceFrom(const CLayoutRects &left, int &shift, int gap) const
{
    if (m_made)
        return left.Distance(*m_full, shift, gap);
    if (isStem()) {
        CLayoutRects bounds(Pool());
        fillInto(bounds);
        return left.Distance(bounds, shift, gap);
    }
    if (isStep()) {
        SBoundSegment own[2];
        const int count = sides(true, own);
        return left.DistanceToSide(m_rect, own, count, shift, gap);
    }
    return isRect() && left.DistanceToRect(m_rect, shift, gap);
}

void CMakerOutline::AbsorbInto(CLayoutRects &target, int dx, int dy)
{
    if (m_made) {
        target.Absorb(*m_full, dx, dy);
        return;
    }
    if (m_state == sRect) {
        target.AbsorbRect(m_rect, Pool(), dx, dy);
        m_state = sReleased;
    } else if (m_state == sReleased || m_state == sStem || m_state == sStep) {
        CLayoutRects taken(Pool());
        fillInto(taken);
        target.Absorb(taken, dx, dy);
        m_state = sReleased;
    }
}

bool CMakerOutline::BesideLine(int dx, int from, int to, bool left) const
{
    if (m_made ? m_full->IsEmpty() : m_state == sEmpty)
        return true;
    if (!m_made && m_state != sRect)
        return false;
    const CRect &rect = Rect();
    if (rect.top < from || rect.bottom > to || rect.top >= to)
        return false;
    if (left ? rect.right + dx >= 0 : rect.left + dx <= 0)
        return false;
    if (!m_made)
        return true;
    // A bound whose first segment starts at the line's end would be appended below it.
    const CLayoutBound &other = left ? m_full->RightBound() : m_full->LeftBound();
    return other.IsEmpty() || other.First().top < to;
}

void CMakerOutline::AbsorbOneSideInto(CLayoutRects &target, int dx, bool left)
{
    if (m_made) {
        target.AbsorbOneSide(*m_full, dx, 0, left);
        return;
    }
    if (m_state == sRect) {
        target.AbsorbRectOneSide(m_rect, Pool(), dx, 0, left);
        m_state = sReleased;
    }
}

void CMakerOutline::AddInto(CLayoutRects &target, int dx, int dy) const
{
    if (m_made) {
        target.Add(*m_full, dx, dy);
        return;
    }
    if (m_state == sEmpty)
        return;
    CLayoutRects copy(Pool());
    fillInto(copy);
    target.Add(copy, dx, dy);
}

bool CMakerOutline::takeOver(CMakerOutline &other, int dx, int dy)
{
    // A box's rectangle absorbing the branch outline below it (a superior's first column, a
    // chain): the branch's outline becomes this one, with the rectangle above it, instead of
    // a new outline made for the rectangle and the branch's nodes moved into it. The branch's
    // own outline keeps its rectangle and no segments, as after Absorb.
    if (m_made || m_backed || m_state != sRect || other.m_backed)
        return false;
    CLayoutRects *taken = other.m_full;
    CLayoutArena *arena = m_arena;
    if (taken->Pool() != &arena->Pool())
        return false;
    const CRect otherRect = taken->Rect();
    if (!taken->TakeRectAbove(m_rect, dx, dy))
        return false;
    other.m_arena = arena;
    other.m_made = false;
    other.m_rect = otherRect;
    other.m_state = sReleased;
    m_full = taken;
    m_made = true;
    return true;
}

int CMakerOutline::sides(bool left, SBoundSegment (&out)[2]) const
{
    const int edge = left ? m_rect.left : m_rect.right;
    if (m_state != sStep) {
        out[0] = {edge, m_rect.top, m_rect.bottom};
        return 1;
    }
    const int step = left ? m_boxTop : m_rightStepY;
    out[0] = {edge, m_rect.top, step};
    if (step == m_rect.bottom)
        return 1;
    out[1] = {left ? m_stemX : m_rightStepX, step, m_rect.bottom};
    return 2;
}

bool CMakerOutline::stepBelow(const CRect &rect)
{
    // A box stretched to its row: a line (or a piece narrower than the box) from its bottom
    // down. Each side joins the piece's side when they are the same x, as the bounds do.
    if (rect.top != m_rect.bottom || rect.top >= rect.bottom || m_rect.top >= m_rect.bottom ||
        rect.left > rect.right || rect.left < m_rect.left || rect.right > m_rect.right)
        return false;
    const int boxBottom = m_rect.bottom;
    m_rect.bottom = rect.bottom;
    m_stemX = rect.left;
    m_boxTop = rect.left == m_rect.left ? rect.bottom : boxBottom;
    m_rightStepX = rect.right;
    m_rightStepY = rect.right == m_rect.right ? rect.bottom : boxBottom;
    m_state = m_boxTop == rect.bottom && m_rightStepY == rect.bottom ? sRect : sStep;
    return true;
}

bool CMakerOutline::absorbLevel(CMakerOutline &other, int dx, int dy)
{
    // Two outlines of one row, level at the top and the bottom and apart: each side of the
    // outer one beats the inner one's all along, so the merge keeps the left one's left side
    // and the right one's right side.
    if (m_made || other.m_made || (m_state != sRect && m_state != sStep) ||
        (other.m_state != sRect && other.m_state != sStep))
        return false;
    const CRect moved = makerOutlineMoved(other.m_rect, dx, dy);
    if (moved.top != m_rect.top || moved.bottom != m_rect.bottom || m_rect.top >= m_rect.bottom)
        return false;
    const bool otherLeft = moved.right < m_rect.left;
    if (!otherLeft && moved.left <= m_rect.right)
        return false;
    if (otherLeft) {
        m_rect.left = moved.left;
        m_stemX = other.m_stemX + dx;
        m_boxTop = other.m_state == sStep ? other.m_boxTop + dy : moved.bottom;
        if (m_state == sRect)
            m_rightStepY = m_rect.bottom;
    } else {
        m_rect.right = moved.right;
        m_rightStepX = other.m_rightStepX + dx;
        m_rightStepY = other.m_state == sStep ? other.m_rightStepY + dy : moved.bottom;
        if (m_state == sRect)
            m_boxTop = m_rect.bottom;
    }
    m_state = m_boxTop == m_rect.bottom && m_rightStepY == m_rect.bottom ? sRect : sStep;
    other.m_state = sReleased;
    return true;
}

bool CMakerOutline::distanceToSides(const CMakerOutline &right, int &shift, int gap) const
{
    // As CLayoutRects::Distance over the few segments of both: every pair that overlaps in
    // height (touching counts).
    const CRect &r = right.m_rect;
    if (r.bottom < m_rect.top || m_rect.bottom < r.top || r.left >= m_rect.right + gap)
        return false;
    SBoundSegment own[2], theirs[2];
    const int ownCount = sides(false, own), theirCount = right.sides(true, theirs);
    int needed = shift;
    for (int i = 0; i < ownCount; ++i)
        for (int j = 0; j < theirCount; ++j)
            if (own[i].bottom >= theirs[j].top && theirs[j].bottom >= own[i].top)
                needed = std::max(needed, gap + own[i].x - theirs[j].x);
    if (needed <= shift)
        return false;
    shift = needed;
    return true;
}

CBoundPool *CMakerOutline::Pool() const
{
    return m_made || m_backed ? m_full->Pool() : &m_arena->Pool();
}

CLayoutRects &CMakerOutline::Full()
{
    if (!m_made) {
        if (!m_backed) {
            CLayoutArena &arena = *m_arena;
            void *memory = arena.TakeSpareOutline();
            if (!memory)
                memory = arena.Resource()->allocate(sizeof(CLayoutRects), alignof(CLayoutRects));
            m_full = new (memory) CLayoutRects(&arena.Pool());
        }
        fillInto(*m_full);
        m_made = true;
    }
    return *m_full;
}

void CMakerOutline::CopyOf(const CMakerOutline &other, CLayoutArena &arena)
{
    Restart(arena);
    if (!other.m_made) {
        if (m_made) {
            m_full->Reset(true);
            if (other.m_state != sEmpty)
                other.fillInto(*m_full);
            return;
        }
        takeState(other, 0, 0);
        return;
    }
    CLayoutRects &full = Full();
    full.Reset(true);
    full.Add(*other.m_full);
}

void CMakerOutline::restartMade(CLayoutArena &arena)
{
    // Its nodes go back to the pool with it.
    m_full->~CLayoutRects();
    arena.KeepSpareOutline(m_full);
    m_arena = &arena;
    m_made = false;
    m_rect = CRect();
    m_stemX = m_boxTop = m_rightStepX = m_rightStepY = 0;
    m_state = sEmpty;
}

void CMakerOutline::fillInto(CLayoutRects &out) const
{
    if (m_state == sEmpty)
        return;
    if (m_state == sStem) {
        // As the box's outline was made: the box, then the line onto it.
        out.AddRect({m_rect.left, m_boxTop, m_rect.right, m_rect.bottom});
        out.AddRect({m_stemX, m_rect.top, m_stemX, m_boxTop});
        return;
    }
    if (m_state == sStep) {
        // The rectangle down to the higher step, each side on to its step, then the steps.
        const int upper = std::min(m_boxTop, m_rightStepY);
        out.AddRect({m_rect.left, m_rect.top, m_rect.right, upper});
        if (m_boxTop > upper)
            out.AddSide({m_rect.left, upper, m_rect.left, m_boxTop}, true);
        if (m_boxTop < m_rect.bottom)
            out.AddSide({m_stemX, m_boxTop, m_stemX, m_rect.bottom}, true);
        if (m_rightStepY > upper)
            out.AddSide({m_rect.right, upper, m_rect.right, m_rightStepY}, false);
        if (m_rightStepY < m_rect.bottom)
            out.AddSide({m_rightStepX, m_rightStepY, m_rightStepX, m_rect.bottom}, false);
        return;
    }
    out.AddRect(m_rect);
    if (m_state == sReleased)
        out.ReleaseSegments();
}

} // namespace kvx::nsLayout

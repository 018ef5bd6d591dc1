// The connecting pass of the maker base: connection points on the box and its shape, and the
// segment chains that become visible once they reach a real box.

#include "Tessarin/Layout/KeptList_p.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/LayoutMaker.h"

#include <utility>
#include <vector>

namespace kvx::nsLayout {

namespace {

CDPoint inches(int x, int y)
{
    return {ToInches(x), ToInches(y)};
}
} // namespace

// Inline in the walk, its only caller.
[[gnu::always_inline]] inline void CLayoutMaker::ComputeConnectPoints()
{
    // Most makers: a box whose bottom point is under its connection point, with a contour
    // whose crossings change nothing or a plain rectangle's in an orientation that takes its
    // width as kept. Their points are the box's sides with at most the side points moved
    // (the sums connectPointsAsked makes, which add nothing else: each snapped crossing is 0
    // there, and a side never rounds to a negative zero). Every other maker asks its contour
    // there.
    const CLayoutContext *context = Context();
    const int orientation = context ? context->m_orientation : 0;
    const int crossWidth = m_crossWidth;
    const bool asGiven = crossWidth == kCrossingsAsGiven;
    bool known = false;
    switch (orientation) {
    case 0:
    case 3:
        known = m_bottomPoint.x == m_connect.x && (asGiven || crossWidth != kNoCrossWidth);
        break;
    case 1:
    case 2:
        known = asGiven;
        break;
    default:
        break;
    }
    if (!known || m_kind == kGroup) {
        connectPointsAsked();
        return;
    }
    const CLayoutMaker *owner = m_parent ? m_parent : FreeFormMaker();
    const bool bordered = SuperiorCount() == 0 && owner && owner->ChildBoxBorder();
    const CRect &outer = m_outer;
    const double left = ToInches(outer.left), top = ToInches(outer.top);
    const double bottom = ToInches(outer.bottom);
    double topY = top, rightX = ToInches(outer.right), bottomY = bottom;
    if (bordered) {
        // Tested in whole units: the inches keep the order of the units they come from.
        const bool sideInside = m_connect.y > outer.top && m_connect.y < outer.bottom;
        // The segments and the store read the contour soon: its first lines are fetched now,
        // while the walk goes on.
        if (asGiven || sideInside) {
            __builtin_prefetch(m_contour);
            __builtin_prefetch(reinterpret_cast<const char *>(m_contour) + 64);
        }
        if (sideInside)
            rightX = asGiven ? left : left + ToInches(crossWidth);
        if (orientation == 1 || orientation == 2) {
            if (m_connect.x > outer.left && m_connect.x < outer.right)
                topY = orientation == 1 ? top : top + (bottom - top);
            if (orientation == 1 && m_bottomPoint.x > outer.left && m_bottomPoint.x < outer.right)
                bottomY = top;
        }
    }
    SConnectPoints &pts = editPoints();
    pts.centre = inches(m_connect.x, m_connect.y);
    pts.topY = topY;
    pts.leftX = left;
    pts.rightX = rightX;
    pts.bottom = {ToInches(m_bottomPoint.x), bottomY};
    m_fieldFound = false;
    m_pointsReady = true;
    m_pending = nullptr;
}

void CLayoutMaker::Connect()
{
    connectWalk(false);
}

void CLayoutMaker::ConnectAndStoreTopDown()
{
    connectWalk(true);
}

void CLayoutMaker::connectWalk(bool storeTopDown)
{
    // The pending offsets go down with the walk: a sub-maker takes its superior's when it is
    // entered, not when its superior is, so that each maker is touched once on the way down
    // (a superior's pushing would touch all its children long before the walk reaches the
    // later ones). Nothing reads a sub-maker before the walk enters it.
    // A frame's dx and dy: the superior's pending offset, handed to each sub-maker on entry.
    CKeptList<SWalkFrame> kept(m_arena->WalkStackSlot());
    std::vector<SWalkFrame> &stack = kept.Items();
    // Each maker's points go on the point stack as it is entered; once a maker's connectors
    // are made, its sub-makers' points are dropped, except below an assistant, whose owner
    // still reads its branch when it connects it (ConnectToOwner). A walk nested in another
    // (a co-manager's, a free-form box's inner tree) keeps its root's points for its caller.
    CConnectPointStack &points = m_arena->ConnectPoints();
    const size_t pointsBefore = points.Size();
    // A branch taken back as the last run laid it out (see CLayoutMaker::restoreLaidOut) was
    // not built: its contours empty their connectors as the placing's reset would, before
    // any of its segments is made (its own and its superior's for it come after).
    auto enter = [&stack, &points](CLayoutMaker *maker, bool restored) {
        if (std::exchange(maker->m_restored, false))
            restored = true;
        if (restored)
            maker->m_contour->EmptyConnector();
        const int dx = maker->m_pendingDx, dy = maker->m_pendingDy;
        maker->m_pendingDx = maker->m_pendingDy = 0;
        if (CLayoutMaker *following = maker->FollowingMaker()) {
            if (dx != 0 || dy != 0)
                following->Offset(dx, dy, true);
            following->PushPending();
        }
        const int slot = int(points.Size());
        maker->m_points = points.Push(maker);
        maker->ComputeConnectPoints();
        // A box with sub-makers asks for its segments once they are walked: the memory
        // their first questions read is asked for now.
        if (maker->m_kind == kBox && maker->subCount() > 0)
            maker->m_contour->SegmentsSoon();
        stack.push_back({maker, 0, dx, dy, restored, slot});
    };
    // An empty maker with nothing below it (most boxes) is entered without a frame: it has no
    // sub-maker, no maker that moves with it and no segments of its own to make, so its
    // leaving would do nothing (its superior stores it and drops its points).
    auto enterLeaf = [&points](CLayoutMaker *maker, bool restored) {
        if (std::exchange(maker->m_restored, false) || restored)
            maker->m_contour->EmptyConnector();
        maker->m_pendingDx = maker->m_pendingDy = 0;
        maker->m_points = points.Push(maker);
        maker->ComputeConnectPoints();
    };
    enter(this, false);
    const CLayoutArena::SPlacesAhead placesAhead = m_arena->PlacesAhead();
    while (!stack.empty()) {
        SWalkFrame &top = stack.back();
        CLayoutMaker *maker = top.maker;
        if (top.next < maker->subCount()) {
            CLayoutMaker *sub = maker->subAt(top.next++);
            placesAhead.Ask(sub);
            const bool moved = top.dx != 0 || top.dy != 0;
            if (sub->m_emptyLeaf) {
                // Offset without dispatch (no maker has another) and without the pending
                // offset, which enterLeaf drops: nothing lies below the maker.
                if (moved)
                    sub->moveOwn(top.dx, top.dy);
                enterLeaf(sub, top.deeper);
            } else {
                if (moved)
                    sub->Offset(top.dx, top.dy, true);
                enter(sub, top.deeper);
            }
            continue;
        }
        const int slot = top.points;
        stack.pop_back();
        maker->MakeSegments();
        if (maker->m_assistant)
            maker->m_assistant->ConnectToOwner();
        // The sub-makers' connectors are all made now (their superior's included).
        if (storeTopDown)
            for (int i = 0, count = maker->subCount(); i < count; ++i) {
                CLayoutMaker *sub = maker->subAt(i);
                // storeOne for an empty maker with nothing below it, without dispatch: no
                // maker moves with it, it has no group border (CEmptyMaker's answer) and top
                // down nothing is mapped.
                if (sub->m_emptyLeaf)
                    sub->storeExtents();
                else
                    sub->storeOne(stTopDown, 0);
            }
        if (size_t(slot) + 1 < points.Size() &&
            (!maker->m_parent || maker->m_parent->m_assistant != maker))
            points.Truncate(size_t(slot) + 1);
    }
    if (storeTopDown)
        storeOne(stTopDown, 0);
    if (pointsBefore == 0)
        points.Truncate(0);
}

void CLayoutMaker::connectPointsAsked()
{
    // The top point shares the centre's x, the side points its y: only the other half of
    // each is kept.
    SConnectPoints &pts = editPoints();
    pts.centre = inches(m_connect.x, m_connect.y);
    m_fieldFound = false;
    if (m_kind == kGroup) {
        pts.topY = pts.centre.y;
        pts.leftX = pts.rightX = pts.centre.x;
        pts.bottom = pts.centre;
    } else {
        pts.topY = ToInches(m_outer.top);
        pts.leftX = ToInches(m_outer.left);
        pts.rightX = ToInches(m_outer.right);
        pts.bottom = inches(m_bottomPoint.x, m_outer.bottom);
        const int orientation = Context() ? Context()->m_orientation : 0;
        if (m_bottomPoint.x != m_connect.x && (orientation == 0 || orientation == 3)) {
            const bool rightSide = m_connect.x < m_bottomPoint.x;
            double height = 0;
            m_fieldFound = orientation == 0 ? m_contour->IsBelowField(rightSide, height)
                                            : m_contour->IsAboveField(rightSide, height);
            pts.bottom.y = ToInches(m_box.bottom) - height;
        }
        // GetBoxBorder() != 0 without a superior list: the owner draws its children's borders
        // (asked of the owner alone; the maker's collapsed answer only matters with a list).
        const CLayoutMaker *owner = m_parent ? m_parent : FreeFormMaker();
        if (SuperiorCount() == 0 && owner && owner->ChildBoxBorder()) {
            // The shape answers distances from the box's own edges (see IContour).
            const double height = pts.bottom.y - pts.topY;
            const double width = pts.rightX - pts.leftX;
            const double left = ToInches(m_outer.left), top = ToInches(m_outer.top);
            const double bottom = ToInches(m_outer.bottom);
            const CDPoint topPt = TopPt(), leftPt = LeftPt(), bottomPt = pts.bottom;
            const bool sideInside = leftPt.y > topPt.y && leftPt.y < bottomPt.y;
            const bool topInside = topPt.x > leftPt.x && topPt.x < pts.rightX;
            const bool bottomInside = bottomPt.x > leftPt.x && bottomPt.x < pts.rightX;
            double first = 0, second = 0;
            // Distances in whole units, as the box's own sides were rounded.
            auto snap = [](double inches) { return ToInches(ToUnits(inches)); };
            // A contour whose crossings leave the outputs as they came is not asked: first and
            // second stay 0 throughout, as its answers would leave them.
            const bool asGiven = m_crossWidth == kCrossingsAsGiven;
            const bool plain = m_crossWidth != kNoCrossWidth && !asGiven;
            auto hCross = [&](double extent, double offset) {
                if (!asGiven)
                    m_contour->HConnectPoints(extent, offset, first, second);
            };
            auto vCross = [&](double extent, double offset) {
                if (!asGiven)
                    m_contour->VConnectPoints(extent, offset, first, second);
            };
            if (asGiven) {
                // The segments and the store read the contour soon (see below).
                __builtin_prefetch(m_contour);
                __builtin_prefetch(reinterpret_cast<const char *>(m_contour) + 64);
            }
            switch (orientation) {
            case 0:
            case 3:
                // A plain rectangle's crossings are 0 and its width (kept in units from its
                // placing) or height: the sums below, without a trip to the contour. Its
                // top and bottom points' near crossings are 0 as well.
                if (sideInside && plain) {
                    // The segments and the store read the contour soon: its first lines are
                    // fetched now, while the walk goes on.
                    __builtin_prefetch(m_contour);
                    __builtin_prefetch(reinterpret_cast<const char *>(m_contour) + 64);
                    pts.leftX = left + snap(0);
                    pts.rightX = left + ToInches(m_crossWidth);
                } else if (sideInside) {
                    const double offset =
                        orientation == 0 ? leftPt.y - topPt.y : bottomPt.y - leftPt.y;
                    hCross(height, offset);
                    pts.leftX = left + snap(first);
                    pts.rightX = left + snap(second);
                }
                if (orientation == 0) {
                    if (topInside && plain) {
                        pts.topY = top + snap(0);
                    } else if (topInside) {
                        vCross(width, topPt.x - leftPt.x);
                        pts.topY = top + snap(first);
                    }
                    if (bottomInside && m_fieldFound) {
                        vCross(width, bottomPt.x - leftPt.x);
                        pts.bottom.y = top + snap(second);
                    }
                } else {
                    if (bottomInside && plain) {
                        pts.bottom.y = bottom - snap(0);
                    } else if (bottomInside) {
                        vCross(width, bottomPt.x - leftPt.x);
                        pts.bottom.y = bottom - snap(first);
                    }
                    if (topInside && m_fieldFound) {
                        vCross(width, topPt.x - leftPt.x);
                        pts.topY = bottom - snap(second);
                    }
                }
                break;
            case 1:
            case 2:
                if (sideInside) {
                    vCross(height, leftPt.y - topPt.y);
                    pts.leftX = left + snap(first);
                    pts.rightX = left + snap(second);
                }
                if (topInside) {
                    hCross(width, topPt.x - leftPt.x);
                    pts.topY = orientation == 1 ? top + snap(first) : top + (height - snap(second));
                }
                if (bottomInside) {
                    hCross(width, bottomPt.x - leftPt.x);
                    pts.bottom.y = orientation == 1 ? top + snap(second) : bottom - snap(first);
                }
                break;
            default:
                break;
            }
        }
    }
    m_pointsReady = true;
    m_pending = nullptr;
}

void CLayoutMaker::MakeSegments() {}

void CLayoutMaker::ConnectToOwner() {}

} // namespace kvx::nsLayout

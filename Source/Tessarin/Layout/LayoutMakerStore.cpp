// Storing the results of the maker base in the chart's orientation, and finishing.

#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/PassWalk_p.h"

namespace kvx::nsLayout {

namespace {

CRect mappedRect(CLayoutMaker::EStore orientation, const CRect &r, int height)
{
    switch (orientation) {
    case CLayoutMaker::stLeftToRight:
        return {r.top, r.left, r.bottom, r.right};
    case CLayoutMaker::stRightToLeft:
        return {-r.bottom, r.left, -r.top, r.right};
    case CLayoutMaker::stBottomUp:
        return {r.left, height - r.bottom, r.right, height - r.top};
    default:
        return r;
    }
}

CDRect mappedRect(CLayoutMaker::EStore orientation, const CDRect &r, double height)
{
    switch (orientation) {
    case CLayoutMaker::stLeftToRight:
        return {r.top, r.left, r.bottom, r.right};
    case CLayoutMaker::stRightToLeft:
        return {-r.bottom, r.left, -r.top, r.right};
    case CLayoutMaker::stBottomUp:
        return {r.left, height - r.bottom, r.right, height - r.top};
    default:
        return r;
    }
}

CDPoint mappedPoint(CLayoutMaker::EStore orientation, double x, double y, double height)
{
    switch (orientation) {
    case CLayoutMaker::stLeftToRight:
        return {y, x};
    case CLayoutMaker::stRightToLeft:
        return {-y, x};
    case CLayoutMaker::stBottomUp:
        return {x, height - y};
    default:
        return {x, y};
    }
}

void resetTo(CMakerOutline &outline, const CRect &rect)
{
    outline.SetRect(rect);
}

} // namespace

void CLayoutMaker::Store(EStore orientation, int height)
{
    WalkPasses(
        this, [](CLayoutMaker *maker) { maker->PushPending(); },
        [&](CLayoutMaker *maker) { maker->storeOne(orientation, height); });
}

void CLayoutMaker::storeOne(EStore orientation, int height)
{
    if (CLayoutMaker *following = FollowingMaker())
        following->Store(orientation, height);
    storeOwn(orientation, height);
}

void CLayoutMaker::storeOwn(EStore orientation, int height)
{
    if (GetGroupBorder() != 0) {
        const CDRect group = mappedRect(orientation, GetGroupRect(), ToInches(height));
        m_contour->GroupRect(group.left, group.top, group.right, group.bottom);
    }
    m_box = mappedRect(orientation, m_box, height);
    if (orientation != stTopDown) {
        m_outer = mappedRect(orientation, m_outer, height);
        if (!m_boxOutline.IsEmpty())
            resetTo(m_boxOutline, mappedRect(orientation, m_boxOutline.Rect(), height));
        if (!m_branchOutline.IsEmpty())
            resetTo(m_branchOutline, mappedRect(orientation, m_branchOutline.Rect(), height));
    }
    storeExtents();
    if (orientation != stTopDown)
        mapSegments(orientation, ToInches(height));
}

void CLayoutMaker::storeExtents()
{
    // A tree laid out again from run to run keeps it: a maker built again sets it anew, and
    // one of a branch taken back as it was (its box as before) answers as before.
    if (const CLayoutContext *context = Context(); !context || !context->m_keepLaidOut)
        m_crossWidth = kNoCrossWidth;
    // Extents and ChildExtents in one call.
    const CDRect box{ToInches(m_box.left), ToInches(m_box.top), ToInches(m_box.right),
                     ToInches(m_box.bottom)};
    m_contour->StoreExtents(box, GetOutlineRect(), ContourIsGroup());
}

void CLayoutMaker::mapSegments(EStore orientation, double height)
{
    const int count = m_contour->SegmentCount();
    for (int i = 0; i < count; ++i) {
        ISegment *segment = m_contour->SegmentAt(i);
        if (!segment)
            continue;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        segment->Start(x1, y1);
        segment->End(x2, y2);
        const CDPoint start = mappedPoint(orientation, x1, y1, height);
        const CDPoint end = mappedPoint(orientation, x2, y2, height);
        segment->Segment(start.x, start.y, end.x, end.y);
    }
}

void CLayoutMaker::Finish()
{
    // Only free-form makers finish anything: a tree without one is not walked.
    if (!m_arena->HasFinishingMakers())
        return;
    WalkPasses(
        this, [](CLayoutMaker *) {},
        [](CLayoutMaker *maker) {
            maker->finishOwn();
            if (CLayoutMaker *following = maker->FollowingMaker())
                following->Finish();
        });
}

} // namespace kvx::nsLayout

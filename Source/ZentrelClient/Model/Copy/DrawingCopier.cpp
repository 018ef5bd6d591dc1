#include "ZentrelClient/Model/Copy/DrawingCopier.h"

#include "Corvalin/Model/IDocumentState.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ChartFinder.h"
#include "Tessarin/Elements/ChartGeometry.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

namespace kvx {

namespace {

/// Keeps [low, high] inside [from, to]: shifted back over the far end, then cut at the near
/// one to its extent.
void keepInside(double &low, double &high, double from, double to)
{
    const double extent = high - low;
    if (high > to) {
        low += to - high;
        high = to;
    }
    if (low < from) {
        low = from;
        high = from + extent;
    }
}

/// The same for a range whose near end is its high one (a chart running from minus its extent
/// to 0): shifted back over the low end, then cut at 0.
void keepInsideFromBelow(double &low, double &high, double from, double to)
{
    const double extent = high - low;
    if (low < from) {
        high += from - low;
        low = from;
    }
    if (high > to) {
        high = to;
        low = to - extent;
    }
}

} // namespace

CDrawingCopier::CDrawingCopier(IElementHost *chart, XObj *target, const CObjectMap *anchors,
                               const double *offset)
    : m_chart(chart)
    , m_target(target)
    , m_anchors(anchors)
    , m_offset(offset)
{}

void CDrawingCopier::MoveOntoPage(CDRect &rect, const CDSize &size, double title, int horizontal,
                                  int vertical, const double *offset)
{
    const double dx = offset ? offset[0] : kDefaultShift;
    const double dy = offset ? offset[1] : kDefaultShift;
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
    const double width = size.cx;
    const double height = size.cy;
    switch (horizontal) {
    case 0: keepInside(rect.left, rect.right, 0.0, width); break;
    case 1: keepInside(rect.left, rect.right, -width / 2, width / 2); break;
    case 2: keepInsideFromBelow(rect.left, rect.right, -width, 0.0); break;
    default: break;
    }
    switch (vertical) {
    case 0: keepInside(rect.top, rect.bottom, 0.0, height); break;
    case 16: {
        // The title stands below the drawing's room: the bottom and the title fit the height.
        double bottom = rect.bottom + title;
        double top = rect.top;
        keepInside(top, bottom, 0.0, height);
        rect.top = top;
        rect.bottom = bottom - title;
        break;
    }
    case 32: keepInside(rect.top, rect.bottom, -height / 2, height / 2); break;
    case 48: keepInsideFromBelow(rect.top, rect.bottom, -height, 0.0); break;
    default: break;
    }
}

bool CDrawingCopier::preAnalyze(XProperty *property)
{
    if (!property)
        return false;
    auto *style = property->GetPropId() == xpDrawingStyle
                      ? dynamic_cast<CDrawingStyleProp *>(property)
                      : nullptr;
    if (!style)
        return CPropCopier::preAnalyze(property);
    XPropAuto<CDrawingStyleProp> copy(0);
    copy.CopyFrom(*style);
    copy.m_rect.NormalizeRect();
    copy.m_members |= CDrawingStyle::mLeft | CDrawingStyle::mTop | CDrawingStyle::mRight |
                      CDrawingStyle::mBottom;
    // A document whose drawings are never anchored takes the copy where it stands.
    CProjectServices *project = ProjectOf(m_target.Get());
    if (project && project->Document().DocumentMode() == kUnanchoredDocumentMode) {
        copy.m_members &= ~CDrawingStyle::mAnchor;
        return CPropCopier::preAnalyze(&copy);
    }
    // Anchored to a box that was copied along: to its copy, where the copy stands.
    XObj *copied = nullptr;
    if (copy.m_anchorMode == kAnchoredToBox && m_anchors && !m_anchors->empty() &&
        copy.m_anchor) {
        const auto found = m_anchors->find(copy.m_anchor.Get());
        if (found != m_anchors->end())
            copied = found->second;
    }
    if (copied) {
        copy.m_anchor = XPtr<XObj>(copied);
    } else {
        // A drawing bound to a box holds its rectangle from the box: one whose box is drawn
        // on the chart keeps the place it stood at, now from the sub-chart's page.
        auto *box = dynamic_cast<XChPosition *>(copy.m_anchor.Get());
        if (m_chart && copy.m_anchorMode == kAnchoredToBox && box &&
            m_chart->Finder().FindBox(box, 7)) {
            const CDPoint from = CZTFreeObj::GetObjOffsetSt(
                m_chart, kAnchoredToBox, copy.m_anchor.Get(), copy.m_options1, copy.m_options2);
            const CDPoint to = CZTFreeObj::GetObjOffsetSt(m_chart, kAnchoredToPage, m_target.Get(),
                                                          copy.m_options1, copy.m_options2);
            copy.m_rect.OffsetRect(from.x - to.x, from.y - to.y);
        }
        copy.m_anchor = m_target;
        copy.m_anchorMode = kAnchoredToPage;
        if (m_chart) {
            const CDSize size = m_chart->Geometry().GetSize();
            MoveOntoPage(copy.m_rect, size, m_chart->Items().GetTitleHeight(false),
                         copy.m_options1, copy.m_options2, m_offset);
        }
    }
    copy.m_members |= CDrawingStyle::mAnchor;
    return CPropCopier::preAnalyze(&copy);
}

} // namespace kvx

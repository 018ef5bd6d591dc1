// The select tool on the page's own parts: the title and the header and footer parts begin
// their in-place editing at a click; the inner edge of a left or right header or footer part
// is dragged to a new width of that part (it cannot cross the middle of the chart), one step
// "Header or footer width"; in master-page mode a page margin's line is dragged to a new
// width of that margin (from the page's minimum margin up to a third of the paper), one step
// "Page margins". Only the dragged margin changes: the other three keep their stored values
// exactly. A drag cancelled with Escape or the right button, or one that ends where it began,
// opens no step.

#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Elements/ChartGeometry.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "TessarinEdit/Trackers/HeaderCellTracker.h"
#include "TessarinEdit/Trackers/PgMarginsTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvx {
namespace {

namespace he = nmHandleEditText;

/// How far, in pixels, a press may lie from a part's inner edge to take that edge.
constexpr int kEdgeReach = 3;
/// The handle codes of a rectangle's right and left edge.
constexpr int kRightEdge = 4;
constexpr int kLeftEdge = 8;
constexpr int kTopEdge = 2;
constexpr int kBottomEdge = 6;

/// The page-layout tracker's owner that knows the margins the chart shows now.
class CPageOwner final : public CViewTrackerOwner
{
public:
    CPageOwner(CZentrelViewBase *view, CSelectController &tool)
        : CViewTrackerOwner(view)
        , m_tool(tool)
    {}
    bool GetCurrentMargins(zt::platform::Rect &out) override
    {
        return m_tool.GetCurrentMargins(out);
    }

private:
    CSelectController &m_tool;
};

int pageRound(double value)
{
    return int(std::lround(value));
}

} // namespace

bool CSelectController::GetCurrentMargins(zt::platform::Rect &out)
{
    out = {};
    CZentrelViewBase *view = GetView();
    IElementHost *chart = GetChart();
    if (!view || !chart)
        return false;
    CDRect inner = chart->FreeObjectHost().Geometry().GetChartRect(false);
    CDRect outer = chart->Geometry().GetBackgroundRect(false);
    view->ABStoDP(inner);
    view->ABStoDP(outer);
    out = {std::max(0, pageRound(inner.left) - pageRound(outer.left)),
           std::max(0, pageRound(inner.top) - pageRound(outer.top)),
           std::max(0, pageRound(outer.right) - pageRound(inner.right)),
           std::max(0, pageRound(outer.bottom) - pageRound(inner.bottom))};
    return true;
}

bool CSelectController::TrackPageMargin(int code, QPoint point)
{
    if (IsReadOnly())
        return false;
    int side = 0;
    switch (code) {
    case kLeftEdge: side = CPgMarginsTracker::left; break;
    case kTopEdge: side = CPgMarginsTracker::top; break;
    case kBottomEdge: side = CPgMarginsTracker::bottom; break;
    case kRightEdge: side = CPgMarginsTracker::right; break;
    default: return false;
    }
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    // The chart shown: the element whose model object is the sub-chart.
    CZTElement *chart = view && GetChart() ? view->GetRenderElement(-1) : nullptr;
    if (!model || !chart)
        return true;
    XPtr<CZTController> self(this);
    CPageOwner owner(view, *this);
    const CPageSettings *page = owner.GetPageSettings();
    zt::platform::Rect before;
    if (!page || !GetCurrentMargins(before))
        return true;
    const CDRect stored = page->m_margins;
    CPgMarginsTracker tracker(&owner, side);
    const bool changed = tracker.TrackRubberBand({point.x(), point.y()});
    if (GetView() != view || !changed || tracker.IsEscapePressed())
        return true;
    zt::platform::Rect after = before;
    tracker.GetMargins(after);
    const int pixels[] = {after.left, after.top, after.bottom, after.right};
    const int was[] = {before.left, before.top, before.bottom, before.right};
    if (pixels[side] == was[side])
        return true;
    CDSize width(pixels[side], 0);
    view->DPtoABS(width);
    double margins[] = {stored.left, stored.top, stored.bottom, stored.right};
    margins[side] = std::max(0.0, width.cx);
    CZTTransaction step(model, handleEditString(he::kPageMarginsStep), this);
    if (!model->SetSubChartMargins(chart, margins[CPgMarginsTracker::left],
                                   margins[CPgMarginsTracker::top],
                                   margins[CPgMarginsTracker::right],
                                   margins[CPgMarginsTracker::bottom], this)) {
        step.Cancel();
        return true;
    }
    step.End();
    return true;
}

bool CSelectController::TrackTitle(CZTElement *title, int code, QPoint point)
{
    (void)point;
    if (!title || IsReadOnly() || code != int(htText))
        return false;
    StartEditing(title, nullptr, 0, 0, 0);
    return true;
}

int CSelectController::HeaderEdgeAt(QPoint point, CZTElement **part) const
{
    if (part)
        *part = nullptr;
    CZentrelViewBase *view = GetView();
    IElementHost *chart = GetChart();
    if (!view || !chart)
        return 0;
    for (int type : {sttLeftHeader, sttRightHeader, sttLeftFooter, sttRightFooter}) {
        CZTTitle *header = chart->Items().GetTitle(type);
        if (!header || header->GetType() != zteHeader)
            continue;
        CDRect rect = header->GetRect();
        rect.NormalizeRect();
        if (rect.Height() <= 0)
            continue;
        view->ABStoDP(rect);
        if (point.y() < pageRound(rect.top) || point.y() > pageRound(rect.bottom))
            continue;
        const bool left = type == sttLeftHeader || type == sttLeftFooter;
        const int edge = pageRound(left ? rect.right : rect.left);
        if (std::abs(point.x() - edge) > kEdgeReach)
            continue;
        if (part)
            *part = header;
        return left ? kRightEdge : kLeftEdge;
    }
    return 0;
}

bool CSelectController::TrackHeader(CZTElement *header, int code, QPoint point, bool noEdit)
{
    auto *part = dynamic_cast<CZTTitle *>(header);
    if (!part || IsReadOnly())
        return false;
    if (code == int(htText)) {
        if (noEdit)
            return false;
        StartEditing(header, nullptr, 0, 0, 0);
        return true;
    }
    const int type = part->GetSubTitleType();
    const bool left = type == sttLeftHeader || type == sttLeftFooter;
    const bool right = type == sttRightHeader || type == sttRightFooter;
    // The inner edge of a side part: the right edge of a left part, the left of a right one.
    if (!((left && code == kRightEdge) || (right && code == kLeftEdge)))
        return false;
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    XPtr<XObj> object(header->GetXObj());
    if (!view || !model || !object)
        return true;
    XPtr<CZTController> self(this);
    CPageOwner owner(view, *this);
    CHeaderCellTracker tracker(&owner, type - sttLeftHeader);
    CDRect was = part->GetRect();
    was.NormalizeRect();
    const bool changed = tracker.TrackRubberBand({point.x(), point.y()});
    if (GetView() != view || !changed || tracker.IsEscapePressed())
        return true;
    CDSize width(std::max(0, tracker.GetCellWidth()), 0);
    CDSize before(was.Width(), 0);
    view->ABStoDP(before);
    if (pageRound(width.cx) == pageRound(before.cx))
        return true;
    view->DPtoABS(width);
    // The part is found again: the drag's repaints may have laid the chart out afresh.
    IElementHost *chart = GetChart();
    CZTTitle *now = chart ? chart->Items().GetTitle(type) : nullptr;
    if (!now || now->GetXObj() != object.Get())
        return true;
    CZTTransaction step(model, handleEditString(he::kHeaderWidthStep), this);
    if (!model->SetSubTitleWidth(now, width.cx, this)) {
        step.Cancel();
        return true;
    }
    step.End();
    return true;
}

} // namespace kvx

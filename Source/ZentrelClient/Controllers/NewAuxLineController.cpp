#include "ZentrelClient/Controllers/NewAuxLineController.h"

#include "Corvalin/BoxDesigns/ChartDefaults.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "TessarinEdit/Tools/ToolDefaults.h"
#include "TessarinEdit/Trackers/AuxLineTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/CreationToolTexts.h"

namespace kvx {

namespace {

/// The tracker's owner that tells the tool of every move of the line.
class CAuxLineTrackerOwner final : public CViewTrackerOwner
{
public:
    CAuxLineTrackerOwner(CZTView *view, CNewAuxLineController &tool)
        : CViewTrackerOwner(view)
        , m_tool(tool)
    {}
    void ShowTrackInfo(const zt::platform::Rect *rect, CZTTracker *) override
    {
        if (rect)
            m_tool.ShowTrackInfo({rect->right, rect->bottom});
    }

private:
    CNewAuxLineController &m_tool;
};

/// A box the user hid (shown while the hidden boxes are shown) takes no line.
bool auxLineHidden(CZTGroupBox *box)
{
    return box->IsHidden() || box->IsHiddenBox();
}

/// The aux-line list the chart's defaults keep.
constexpr int kAuxLineDefaults = -1;

} // namespace

int CNewAuxLineController::GetPropIds(const int **ids) const
{
    return XGetAuxLinePropIds(ids);
}

QString CNewAuxLineController::GetSheetTitle() const
{
    return creationString(nmCreationText::kNewAuxLineTitle);
}

void CNewAuxLineController::LoadDefaults(IXPropSink *receiver)
{
    XChart *xchart = GetXChart();
    CChart *chart = xchart ? CChart::Of(static_cast<XObj *>(xchart)) : nullptr;
    if (receiver && chart)
        CChartDefaults(*chart).EnumDrawingDefaultProps(kAuxLineDefaults, receiver, Selector());
}

CZTGroupBox *CNewAuxLineController::CountingBoxAt(QPoint point, int *hitCode) const
{
    CHitTestInfo hit;
    if (!HitTest(point, hit))
        return nullptr;
    CZTElement *element = hit.GetHitElement();
    auto *box = element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element) : nullptr;
    if (!box || auxLineHidden(box))
        return nullptr;
    if (hitCode)
        *hitCode = hit.GetHitType();
    return box;
}

bool CNewAuxLineController::UpdateCursor(QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || !IsPointOverChart(point, false)) {
        ClearEdge(view); // off the chart the pointer is over no box either
        return false;
    }
    if (SetCursorForHotSpot(point, false))
        return true;
    int code = 0;
    if (CZTGroupBox *box = CountingBoxAt(point, &code)) {
        if (code == 17 || code == 18) {
            ShowCursorResource(code == 17 ? 277 : 278);
        } else {
            ShowCursorResource(kCursorOverBox);
            HighlightEdge(box, view);
        }
        return true;
    }
    ClearEdge(view);
    ShowSystemCursor(Qt::CrossCursor);
    return true;
}

void CNewAuxLineController::ShowTrackInfo(QPoint end)
{
    CZentrelViewBase *view = GetView();
    CZTGroupBox *box = CountingBoxAt(end);
    if (box && !(box->GetPositionFlags() & zpfIntermediate)) {
        ShowCursorResource(kCursorOverBox);
        HighlightEdge(box, view);
        return;
    }
    ClearEdge(view);
    ShowSystemCursor(Qt::CrossCursor);
}

void CNewAuxLineController::OnDeactivate(CONTROLLER_TYPE_ENUM next)
{
    ClearEdge(GetView());
    CNewController::OnDeactivate(next);
}

bool CNewAuxLineController::OnLButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    const zt::platform::Point at{point.x(), point.y()};
    if (!view || OnSubChartButton(point))
        return true;
    int code = 0;
    CZTGroupBox *start = CountingBoxAt(point, &code);
    if (!start)
        return true;
    if (code == 17 || code == 18) {
        if (start->AsBox())
            ToolDefaults().SetBranchCollapsed(*start->AsBox(), code == 18);
        return true;
    }
    if ((start->GetPositionFlags() & zpfIntermediate) || !start->AsBox())
        return true;
    CDPoint press(point.x(), point.y());
    view->DPtoABS(press);
    const char edge = CZTBoxEdges(*start->AsBox()).GetEdge(press);
    if ((edge & 0x0f) == 0)
        return true;
    XPtr<CZTController> self(this); // lives to the end of the drag's loop
    RememberPosition(start->GetXPosition(), view);
    ShowCursorResource(kCursorStart);
    CAuxLineTrackerOwner owner(view, *this);
    CAuxLineTracker tracker(&owner, start->AsBox(), edge);
    const bool dragged = tracker.TrackRubberBand(at, true);
    if (GetView() != view)
        return true;
    const zt::platform::Rect line = tracker.GetFinalRect();
    if (dragged && !tracker.IsEscapePressed() && CountingBoxAt({line.right, line.bottom}))
        Create(line);
    ClearEdge(view);
    return true;
}

bool CNewAuxLineController::Create(const zt::platform::Rect &rect)
{
    CZTModel *model = GetModel();
    CZentrelViewBase *view = GetView();
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    if (!model || !view || !chart || !CanCreate())
        return false;
    CHitTestInfo fromHit, toHit;
    auto boxOf = [](const CHitTestInfo &hit) {
        CZTElement *element = hit.GetHitElement();
        return element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element)
                                                       : nullptr;
    };
    CZTGroupBox *from = HitTest({rect.left, rect.top}, fromHit) ? boxOf(fromHit) : nullptr;
    CZTGroupBox *to = HitTest({rect.right, rect.bottom}, toHit) ? boxOf(toHit) : nullptr;
    if (!from || !to || !from->AsBox() || !to->AsBox() || auxLineHidden(to) || from == to ||
        from->GetXPosition() == to->GetXPosition() ||
        (from->GetPositionFlags() & zpfIntermediate) || (to->GetPositionFlags() & zpfIntermediate))
        return false;
    EnsureDefaults();
    bool made = false;
    {
        CZTViewUpdator updator(view);
        CDPoint start(rect.left, rect.top), end(rect.right, rect.bottom);
        view->DPtoABS(start);
        view->DPtoABS(end);
        const int fromEdge =
            static_cast<unsigned char>(CZTBoxEdges(*from->AsBox()).GetEdge(start));
        const int toEdge = static_cast<unsigned char>(CZTBoxEdges(*to->AsBox()).GetEdge(end));
        CXPropList list;
        FillList(list);
        made = model->InsertAuxLine(&list, chart, from, to, fromEdge, toEdge, view);
    }
    Props().RemoveProperty(xpDrawingStyle);
    if (made)
        SelectNewLine();
    return made;
}

void CNewAuxLineController::SelectNewLine()
{
    CZentrelViewBase *view = GetView();
    XChart *xchart = GetXChart();
    CChart *owner = xchart ? CChart::Of(static_cast<XObj *>(xchart)) : nullptr;
    IElementHost *chart = GetChart();
    XPtr<XIterator> lines;
    if (!owner || !chart || !owner->GetAuxLines(&lines) || !lines)
        return;
    XPtr<XObj> newest;
    for (XPtr<XObj> each; lines->Next(each);)
        newest = each;
    if (CZTElement *element = newest ? CChartFinder(*chart).Find(newest.Get(), false) : nullptr)
        view->SetActiveElement(element, true, false, true, true);
}

} // namespace kvx

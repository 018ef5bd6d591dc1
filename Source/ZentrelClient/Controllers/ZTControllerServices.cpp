// The services of the controllers: the view, its chart, the model, the selection, the
// coordinate systems, the hit test, the chart area, the grid, the cursors, the tool switch and
// the status bar. Each answers none, false or 0, or does nothing, when something is missing.

#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Chart/ChartGeometry.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewMapping.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ControllerHost.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtCore/QtGlobal>
#include <QtGui/QCursor>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <cmath>

/// The tools' cursors are compiled into the program's own library, which is linked
/// statically: their registration is asked for before the first use (at global scope, where
/// the resource compiler defines it).
static void registerControllerCursors()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(ControllersResources);
        return true;
    }();
    (void)registered;
}

namespace kvx {

CZTModel *CZTController::GetModel() const
{
    IControllerHost *host = GetHost();
    return host ? host->ControllerModel() : nullptr;
}

CZTViewport *CZTController::GetViewport() const
{
    return dynamic_cast<CZTViewport *>(Viewport());
}

CZentrelViewBase *CZTController::GetView() const
{
    IControllerHost *host = GetHost();
    return host ? host->ControllerView() : nullptr;
}

IControllerHost *CZTController::GetHost() const
{
    return dynamic_cast<IControllerHost *>(Window());
}

IElementHost *CZTController::GetChart() const
{
    return CControllerChart::Elements(GetView());
}

XProject *CZTController::GetProject() const
{
    CZTModel *model = GetModel();
    return model ? model->GetProject() : nullptr;
}

XChart *CZTController::GetXChart() const
{
    CZentrelViewBase *view = GetView();
    return view ? view->GetXChart() : nullptr;
}

CZTSelection *CZTController::GetSelection() const
{
    CZentrelViewBase *view = GetView();
    return view ? view->GetSelection() : nullptr;
}

CZTElement *CZTController::GetActiveElement() const
{
    CZTSelection *selection = GetSelection();
    return selection ? selection->GetActiveElement() : nullptr;
}

bool CZTController::IsMasterPageMode() const
{
    CZentrelViewBase *view = GetView();
    return view && view->GetMasterPageMode();
}

bool CZTController::IsSelectionEmpty() const
{
    CZTSelection *selection = GetSelection();
    return !selection || selection->IsEmpty();
}

bool CZTController::IsSelectionHidden() const
{
    CZTSelection *selection = GetSelection();
    return !selection || !selection->IsShowSelection();
}

void CZTController::ClearSelection(bool first)
{
    if (CZentrelViewBase *view = GetView())
        view->ClearSelection(first, true, true);
}

void CZTController::DPtoABS(CDRect &rect) const
{
    if (CZentrelViewBase *view = GetView())
        view->DPtoABS(rect);
}

void CZTController::DPtoABS(CDPoint &point) const
{
    if (CZentrelViewBase *view = GetView())
        view->DPtoABS(point);
}

void CZTController::ABStoDP(CDRect &rect) const
{
    if (CZentrelViewBase *view = GetView())
        view->ABStoDP(rect);
}

void CZTController::DPtoLP(zt::platform::Rect &rect) const
{
    if (CZentrelViewBase *view = GetView())
        view->DPtoLP(rect);
}

void CZTController::DPtoLP(QPoint &point) const
{
    CZentrelViewBase *view = GetView();
    if (!view)
        return;
    zt::platform::Point at{point.x(), point.y()};
    view->DPtoLP(at);
    point = {at.x, at.y};
}

bool CZTController::HitTest(QPoint devicePoint, CHitTestInfo &info) const
{
    CZentrelViewBase *view = GetView();
    if (!view || !GetChart())
        return false;
    CDPoint at(devicePoint.x(), devicePoint.y());
    view->DPtoABS(at);
    return CControllerChart::HitTest(view, at, info);
}

bool CZTController::GetChartDeviceRect(zt::platform::Rect &out, bool toScreen,
                                       bool withMargins) const
{
    CZentrelViewBase *view = GetView();
    IElementHost *chart = GetChart();
    if (!view || !chart)
        return false;
    const IChartGeometry &geometry = chart->Geometry();
    CDRect area;
    if (withMargins) {
        const CDSize margin = geometry.GetViewMargin();
        area = CDRect(geometry.GetOrigin(), geometry.GetSizeWithMargins());
        area.left += margin.cx;
        area.right -= margin.cx;
        area.top += margin.cy;
        area.bottom -= margin.cy;
    } else {
        area = CDRect(CDPoint(0.0, 0.0), geometry.GetSize());
    }
    view->ABStoDP(area);
    out = {CZTViewMapping::Whole(area.left), CZTViewMapping::Whole(area.top),
           CZTViewMapping::Whole(area.right), CZTViewMapping::Whole(area.bottom)};
    if (toScreen) {
        const QPoint corner = view->viewport()->mapToGlobal(QPoint(0, 0));
        out.left += corner.x();
        out.right += corner.x();
        out.top += corner.y();
        out.bottom += corner.y();
    }
    return true;
}

bool CZTController::IsPointOverChart(QPoint point, bool withMargins) const
{
    CZentrelViewBase *view = GetView();
    zt::platform::Rect area;
    if (!view || !view->viewport()->rect().contains(point) ||
        !GetChartDeviceRect(area, false, withMargins))
        return false;
    return point.x() >= area.left && point.x() < area.right && point.y() >= area.top &&
           point.y() < area.bottom;
}

bool CZTController::IsCursorOverChart(bool withMargins) const
{
    CZentrelViewBase *view = GetView();
    return view && IsPointOverChart(view->viewport()->mapFromGlobal(QCursor::pos()), withMargins);
}

void CZTController::SnapRectToGridNode(const CChartGeometry *geometry, CDRect &rect, double step,
                                       bool keepSize)
{
    if (step <= 0.0)
        return;
    const double half = step * 0.5;
    const double width = rect.right - rect.left;
    const double height = rect.bottom - rect.top;
    const CDPoint origin = geometry ? geometry->GetBackgroundOrigin(false) : CDPoint(0.0, 0.0);
    const auto snap = [step, half](double value) {
        value += half;
        return value - std::fmod(value, step);
    };
    rect.left = snap(rect.left - origin.x);
    rect.top = snap(rect.top - origin.y);
    if (keepSize) {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    } else {
        rect.right = snap(rect.right - origin.x);
        rect.bottom = snap(rect.bottom - origin.y);
    }
    rect.left += origin.x;
    rect.right += origin.x;
    rect.top += origin.y;
    rect.bottom += origin.y;
}

bool CZTController::SnapRectToGrid(int handle, zt::platform::Rect &deviceRect)
{
    (void)handle;
    CZentrelViewBase *view = GetView();
    if (!view || !IsSnapToGrid())
        return false;
    CDRect rect(deviceRect);
    view->DPtoABS(rect);
    IElementHost *chart = GetChart();
    SnapRectToGridNode(chart ? dynamic_cast<const CChartGeometry *>(&chart->Geometry()) : nullptr,
                       rect, view->GetGridNode(), false);
    view->ABStoDP(rect);
    deviceRect = {CZTViewMapping::Whole(rect.left), CZTViewMapping::Whole(rect.top),
                  CZTViewMapping::Whole(rect.right), CZTViewMapping::Whole(rect.bottom)};
    return true;
}

bool CZTController::ResizeCursorFor(int code, SCursor &out)
{
    switch (code) {
    case 1:
    case 5:
        out = {Qt::SizeFDiagCursor, 0};
        return true;
    case 2:
    case 6:
        out = {Qt::SizeVerCursor, 0};
        return true;
    case 3:
    case 7:
        out = {Qt::SizeBDiagCursor, 0};
        return true;
    case 4:
    case 8:
        out = {Qt::SizeHorCursor, 0};
        return true;
    default:
        return false;
    }
}

bool CZTController::HitCursorFor(int code, SCursor &out)
{
    if (ResizeCursorFor(code, out))
        return true;
    unsigned resource = 0;
    switch (code) {
    case 9:
    case 11:
        out = {Qt::IBeamCursor, 0};
        return true;
    case 10:
        resource = 1003;
        break;
    case 17:
        resource = 277;
        break;
    case 18:
        resource = 278;
        break;
    case 19:
        resource = 1036;
        break;
    case 20:
        resource = 1058;
        break;
    case 21:
    case 22:
        resource = 707;
        break;
    case 23:
        resource = 1041;
        break;
    case 24:
        resource = 3305;
        break;
    case 25:
        resource = 276;
        break;
    case 28:
        resource = 784;
        break;
    case 29:
        resource = 783;
        break;
    default:
        return false;
    }
    out = {Qt::ArrowCursor, resource};
    return true;
}

QCursor CZTController::CursorResource(unsigned id)
{
    registerControllerCursors();
    const QPixmap picture(QStringLiteral(":/res/ZentrelClient/CURSOR/%1").arg(id));
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(picture, picture.width() / 2, picture.height() / 2);
}

void CZTController::SetCursor(const SCursor &cursor)
{
    CZentrelViewBase *view = GetView();
    if (!view)
        return;
    view->viewport()->setCursor(cursor.resource ? CursorResource(cursor.resource)
                                                : QCursor(cursor.shape));
}

bool CZTController::SetResizeCursor(int code)
{
    SCursor cursor;
    if (!ResizeCursorFor(code, cursor))
        return false;
    SetCursor(cursor);
    return true;
}

bool CZTController::SetHitCursor(int code)
{
    SCursor cursor;
    if (!HitCursorFor(code, cursor))
        return false;
    SetCursor(cursor);
    return true;
}

bool CZTController::SwitchController(CONTROLLER_TYPE_ENUM type, bool force)
{
    if (CZTViewport *viewport = GetViewport())
        viewport->RequestTool(type, force, false, 0);
    return true;
}

bool CZTController::SetStatusText(unsigned pane, const QString &text)
{
    if (IControllerHost *host = GetHost())
        host->SetStatusPaneText(pane, text, true);
    return false;
}

bool CZTController::IsChartEditable() const
{
    return !m_agentLocked && CControllerChart::IsValid(GetView());
}

bool CZTController::IsBusy()
{
    if (m_agentLocked)
        return false;
    CZTModel *model = GetModel();
    return model && !model->IsStepClosed();
}

} // namespace kvx

// The chart view's overview window and scroll bars: the chart's aspect the overview opens
// with, the whole chart painted into it, its help and wheel handed to the application and the
// view; whether the view shows its bars only while they are needed.

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTSECPanWnd.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewPainter.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewCommandStates.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace kvx {

double CZTNavigateView::GetOverviewAspect() const
{
    if (CTessarin *chart = View().GetTessarin()) {
        const CDSize size = chart->Geometry().GetSizeWithMargins();
        if (size.cx > 1e-6 && size.cy > 1e-6)
            return size.cx / size.cy;
    }
    return 1.0;
}

void CZTNavigateView::DrawOverview(QPainter &painter)
{
    CTessarin *chart = View().GetTessarin();
    if (!chart)
        return;
    // The whole chart, at the zoom the overview maps it with.
    CViewInfo info(View());
    zt::gfx::QtCanvas canvas(painter);
    zt::gfx::GdiDc dc(canvas);
    GetMapping().ApplyTo(dc);
    zt::gfx::Canvas *graphics = chart->PrepareBufferBitmap(canvas, &dc, &info);
    View().Painter().PlaceOnWindow(*graphics, *chart);
    chart->Render(graphics, &info);
}

void CZTNavigateView::ShowOverviewHelp(unsigned topic)
{
    XProject *project = View().getXProject();
    XIFHolder *holder = project ? project->GetHolder() : nullptr;
    if (XChartApp *app = holder ? holder->getApp() : nullptr)
        app->ShowHelp(int(topic));
}

void CZTNavigateView::OverviewWheel(int delta, Qt::KeyboardModifiers modifiers,
                                    zt::platform::Point viewClient)
{
    const QPoint global = viewport()->mapToGlobal(QPoint(viewClient.x, viewClient.y));
    DoZoomWheel(modifiers.testFlag(Qt::ControlModifier) ? 0x8u : 0u, delta,
                {global.x(), global.y()});
    // The chart is the same: only the frame moves.
    UpdateOverviewRect();
}

void CZTNavigateView::EnableScrolls(bool on)
{
    View().Scrolling().SetSwitchScrollBars(!on);
    if (on) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    UpdateZoomBars();
}

unsigned CZTNavigateView::DoUpdateScrollBar(Qt::Orientation orientation, int request)
{
    if (!View().Scrolling().IsSwitchScrollBars())
        return ZTSECPanView::DoUpdateScrollBar(orientation, request);
    const Qt::ScrollBarPolicy policy =
        request == scrollBarNeeded ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (orientation == Qt::Horizontal) {
        if (horizontalScrollBarPolicy() != policy)
            setHorizontalScrollBarPolicy(policy);
    } else if (verticalScrollBarPolicy() != policy) {
        setVerticalScrollBarPolicy(policy);
    }
    return request == scrollBarNeeded ? scrollBarSetInfo : 0u;
}

CZTViewCommandStates CZTView::CommandStates()
{
    return CZTViewCommandStates(*this);
}

double CZTView::GetPanViewZoom()
{
    ZTSECPanWnd *overview = GetOverview();
    if (!overview || !GetTessarin())
        return 1.0;
    // The chart's whole scroll size (its logical units are its pixels at zoom 1) fitted
    // into the overview's client area, the proportions kept.
    const zt::platform::Size total = GetTotalSize();
    const QSize client = overview->size();
    if (total.cx <= 0 || total.cy <= 0 || client.width() <= 0 || client.height() <= 0)
        return 1.0;
    return std::min(double(client.width()) / double(total.cx),
                    double(client.height()) / double(total.cy));
}

} // namespace kvx

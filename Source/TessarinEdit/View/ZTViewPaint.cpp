// The painting of a chart view: the window's background outside the chart, the chart drawn at
// the view's zoom and scroll position (directly, or through the one offscreen picture that
// all views share, so that a guarded change shows at once without flicker), and the element
// edited in place painted over it when the chart leaves it out.

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewPainter.h"

#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kvx {

using zt::gfx::Canvas;

namespace {

/// The stored pictures of the views that show them instead of painting.
std::map<const CZTView *, QImage> &ztViewPaintStored()
{
    static std::map<const CZTView *, QImage> stored;
    return stored;
}

/// Leaves a chart's view and print margins out of a drawing while it lasts (when asked).
class CZTViewPaintMarginsOut
{
public:
    CZTViewPaintMarginsOut(CTessarin *chart, bool on)
        : m_chart(on ? chart : nullptr)
    {
        if (m_chart)
            m_chart->Geometry().RemoveViewAndPrintMargins();
    }
    ~CZTViewPaintMarginsOut()
    {
        if (m_chart)
            m_chart->Geometry().RestoreViewAndPrintMargins();
    }
    CZTViewPaintMarginsOut(const CZTViewPaintMarginsOut &) = delete;
    CZTViewPaintMarginsOut &operator=(const CZTViewPaintMarginsOut &) = delete;

private:
    CTessarin *m_chart;
};

} // namespace

void CZTView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    const zt::platform::Rect paint{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    m_painter->SetPageOffset({0, 0});
    if (IsPagePublishTarget()) {
        // A page of a publication: its paper, the content inside its margins.
        m_painter->SetOffscreen(false);
        zt::gfx::QtCanvas canvas(painter);
        Painter().EraseBackground(canvas);
        m_painter->SetPageOffset(Painter().DrawPublishedPaper(canvas));
    } else if (!m_painter->IsOffscreen()) {
        zt::gfx::QtCanvas canvas(painter);
        Painter().EraseBackground(canvas);
    }
    DrawContent(painter, nullptr, &paint);
    m_hasUpdateRegion = false;
}

void CZTView::SetStoredOffscreenMode(bool on, std::vector<CZTView *> &views)
{
    std::map<const CZTView *, QImage> &stored = ztViewPaintStored();
    if (on) {
        for (CZTView *view : views) {
            CTessarin *chart = view ? view->GetTessarin() : nullptr;
            if (!view)
                continue;
            const zt::platform::Rect client = view->GetClientRect();
            QImage picture(std::max(1, int(client.right)), std::max(1, int(client.bottom)),
                           QImage::Format_ARGB32_Premultiplied);
            if (picture.isNull())
                continue;
            if (chart) {
                CViewInfo info(*view);
                zt::platform::Rect visible = client;
                view->DPtoLP(visible);
                info.SetClipRect(chart->LPtoABS(CDRect(visible.left - 2, visible.top - 2,
                                                       visible.right + 2, visible.bottom + 2)));
                view->Painter().PaintChartPicture(picture, *chart, info, nullptr, 0);
            } else {
                picture.fill(CZTViewPainter::WindowGrey());
            }
            stored[view] = std::move(picture);
        }
    } else {
        stored.clear();
    }
    for (CZTView *view : views)
        if (view)
            view->SetStoredOffscreen(on);
}

void CZTView::DrawChartPreview(zt::gfx::GdiDc &dc, CTessarin &chart)
{
    // At the scale the context maps logical units by, without a selection.
    const zt::platform::Size viewport = dc.viewportExt(), window = dc.windowExt();
    const double zoom = window.cx ? double(viewport.cx) / window.cx : 1.0;
    CViewInfo info(zoom, nullptr);
    info.m_preview = true;
    Canvas &canvas = dc.canvas();
    chart.InitGraphics(canvas, &dc, &info);
    chart.Render(&canvas, &info);
}

void CZTView::ForgetStoredPicture()
{
    ztViewPaintStored().erase(this);
}

void CZTView::DrawContent(QPainter &painter, CPrintInfo *printInfo,
                          const zt::platform::Rect *paintRect)
{
    CZTPrintElem *element = GetRenderElement(-1);
    if (!element)
        return;
    const bool printing = printInfo != nullptr;
    if (m_painter->IsStoredOffscreen() && !printing) {
        // The stored picture stands until stored pictures are switched off.
        const auto &stored = ztViewPaintStored();
        if (const auto found = stored.find(this); found != stored.end())
            painter.drawImage(QPoint(0, 0), found->second);
        return;
    }
    CTessarin *chart = GetTessarin();
    CViewInfo info = printing ? CViewInfo(1.0, GetSelection()) : CViewInfo(*this);
    if (printing) {
        info.m_printing = true;
        info.SetPrintInfo(printInfo);
        info.SetBookView(this);
    } else if (chart && !IsPagePublishTarget()) {
        // What waits to be painted (what the window shows when that is not known), 2 logical
        // units more each way, in chart inches.
        zt::platform::Rect client = GetClientRect();
        if (paintRect && !paintRect->isEmpty())
            client = *paintRect;
        DPtoLP(client);
        info.SetClipRect(chart->LPtoABS(
            CDRect(client.left - 2, client.top - 2, client.right + 2, client.bottom + 2)));
        CDRect edit;
        if (m_editElement && m_editExclude != zreNone && m_editElement->GetEditRect(edit)) {
            edit.InflateRect(1.0 / 72.0, 1.0 / 72.0);
            info.SetEditRect(edit);
        }
    }
    if (!element->GetZTPubAdvancedDataInterface().IsEmpty())
        info.m_preview = true;
    const bool marginsOut = ApplyPrintChoices(info, printing);

    if (m_painter->IsOffscreen() && !printing) {
        if (chart && Painter().DrawOffscreen(painter, *chart, info, paintRect))
            return;
        // Without the picture the chart is painted straight into the window, on the
        // viewport's own background when the picture was to cover it.
        m_painter->SetOffscreen(false);
        info.m_offscreen = false;
        if (m_painter->IsBackgroundLeftOut() && paintRect)
            painter.fillRect(QRect(int(paintRect->left), int(paintRect->top),
                                   int(paintRect->width()), int(paintRect->height())),
                             viewport()->palette().brush(viewport()->backgroundRole()));
        zt::gfx::QtCanvas canvas(painter);
        Painter().EraseBackground(canvas);
    }

    zt::gfx::QtCanvas canvas(painter);
    zt::gfx::GdiDc dc(canvas);
    dc.setPrinting(printing);
    if (!printing)
        GetMapping().ApplyTo(dc);
    if (!chart || (!printing && IsPagePublishTarget())) {
        // A page of a book: its background, then its content, on the paper.
        if (element->IsBookModeLayout())
            info.m_enableBackground = false;
        info.m_preview = true;
        const double perInch = CChartUnits::GetDCResolution().cx;
        // The background on the paper, then the page placed afresh for its content.
        const int state = canvas.save();
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        if (!printing)
            Painter().PlaceOnWindow(canvas, perInch, m_painter->PageOffset());
        element->DrawPage(&canvas, &info);
        canvas.restore(state);
        const CZTViewPaintMarginsOut out(chart, marginsOut);
        element->InitGraphics(canvas, &dc, &info);
        if (!printing)
            Painter().PlaceOnWindow(canvas, perInch, m_painter->PageOffset());
        element->Render(&canvas, &info);
        return;
    }
    const CZTViewPaintMarginsOut out(chart, marginsOut);
    Canvas *graphics = chart->PrepareBufferBitmap(canvas, &dc, &info);
    if (!printing)
        Painter().PlaceOnWindow(*graphics, *chart);
    chart->Render(graphics, &info);
    if (m_editElement && m_editExclude == zreAllPainting)
        Painter().RenderEditElement(*graphics, info);
}

} // namespace kvx

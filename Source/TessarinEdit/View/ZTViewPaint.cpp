// The painting of a chart view: the window's background outside the chart, the chart drawn at
// the view's zoom and scroll position (directly, or through the one offscreen picture that
// all views share, so that a guarded change shows at once without flicker), and the element
// edited in place painted over it when the chart leaves it out.

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/Matrix.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kvx {

using zt::gfx::Brush;
using zt::gfx::Canvas;
using zt::gfx::Color;
using zt::gfx::CombineMode;
using zt::gfx::RectF;

namespace {

/// The offscreen picture every view paints through in turn: at least the screen's size,
/// grown on demand, never shrunk.
QImage &ztViewPaintPicture()
{
    static QImage picture;
    return picture;
}

/// A picture of at least `width` by `height` pixels; false when it cannot be made.
bool ztViewPaintEnsurePicture(int width, int height)
{
    QImage &picture = ztViewPaintPicture();
    if (!picture.isNull() && picture.width() >= width && picture.height() >= height)
        return true;
    QSize size(1024, 768);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = screen->size();
    if (width > size.width())
        size.setWidth(width + 2);
    if (height > size.height())
        size.setHeight(height + 2);
    QImage made(size, QImage::Format_ARGB32_Premultiplied);
    if (made.isNull())
        return false;
    picture = std::move(made);
    return true;
}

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
            m_chart->RemoveViewAndPrintMargins();
    }
    ~CZTViewPaintMarginsOut()
    {
        if (m_chart)
            m_chart->RestoreViewAndPrintMargins();
    }
    CZTViewPaintMarginsOut(const CZTViewPaintMarginsOut &) = delete;
    CZTViewPaintMarginsOut &operator=(const CZTViewPaintMarginsOut &) = delete;

private:
    CTessarin *m_chart;
};

RectF ztViewPaintRect(const zt::platform::Rect &rect)
{
    return {double(rect.left), double(rect.top), double(rect.width()), double(rect.height())};
}

} // namespace

void CZTView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    const zt::platform::Rect paint{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    m_pageOffset = {0, 0};
    if (IsPagePublishTarget()) {
        // A page of a publication: its paper, the content inside its margins.
        m_offscreen = false;
        zt::gfx::QtCanvas canvas(painter);
        EraseBackground(canvas);
        m_pageOffset = DrawPublishedPaper(canvas);
    } else if (!m_offscreen) {
        zt::gfx::QtCanvas canvas(painter);
        EraseBackground(canvas);
    }
    DrawContent(painter, nullptr, &paint);
    m_hasUpdateRegion = false;
}

void CZTView::EraseBackground(Canvas &canvas)
{
    const int state = canvas.save();
    canvas.setPageUnit(zt::gfx::PageUnit::Pixel);
    canvas.setPageScale(1.0);
    canvas.setWorldTransform(zt::gfx::Matrix());
    zt::platform::Rect client = GetClientRect();
    client = {client.left - 2, client.top - 2, client.right + 2, client.bottom + 2};
    if (CTessarin *chart = GetTessarin()) {
        // The chart's page less its view margins stays as the chart painted it.
        const CDSize margin = chart->GetViewMargin();
        CDRect page(chart->GetOrigin(), chart->GetSizeWithMargins());
        page.DeflateRect(margin.cx, margin.cy);
        page = chart->ABStoLP(page);
        zt::platform::Rect device{CZTViewMapping::Whole(page.left), CZTViewMapping::Whole(page.top),
                                  CZTViewMapping::Whole(page.right),
                                  CZTViewMapping::Whole(page.bottom)};
        LPtoDP(device);
        device = {device.left + 3, device.top + 3, device.right - 3, device.bottom - 3};
        if (!device.isEmpty())
            canvas.setClip(ztViewPaintRect(device), CombineMode::Exclude);
    }
    canvas.fillRectangle(Brush::solid(Color::fromArgb(255, 160, 160, 160)),
                         ztViewPaintRect(client));
    canvas.restore(state);
}

void CZTView::PlaceOnWindow(Canvas &canvas, double perInch, zt::platform::Point offset) const
{
    // The page source placed itself in inches; the window adds the zoom (logical units to
    // device pixels), the viewport origin and `offset` (device pixels).
    const CZTViewMapping mapping = GetMapping();
    const double ratio = double(mapping.ViewportExt().cx) / mapping.WindowExt().cx;
    if (canvas.unitFactorX() > 0 && perInch > 0)
        canvas.setPageScale(canvas.pageScale() * ratio * perInch / canvas.unitFactorX());
    const double sx = canvas.unitFactorX() * canvas.pageScale();
    const double sy = canvas.unitFactorY() * canvas.pageScale();
    const zt::platform::Point origin = mapping.ViewportOrg();
    canvas.setWorldTransform(canvas.worldTransform().then(
        zt::gfx::Matrix::translation((origin.x + offset.x) / sx, (origin.y + offset.y) / sy)));
}

void CZTView::PlaceOnWindow(Canvas &canvas, const CTessarin &chart) const
{
    PlaceOnWindow(canvas, chart.GetABStoLPFactor().cx, {0, 0});
}

zt::platform::Point CZTView::DrawPublishedPaper(Canvas &canvas)
{
    CZTPrintElem *element = GetRenderElement(-1);
    const CZTPrintInfo *info = element ? element->GetZTPrintInfo(false) : nullptr;
    if (!info)
        return {0, 0};
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    zt::platform::Rect paper{0, 0, int(dpi.cx * info->m_paperSize.cx + 0.5),
                             int(dpi.cy * info->m_paperSize.cy + 0.5)};
    LPtoDP(paper);
    const int state = canvas.save();
    canvas.setPageUnit(zt::gfx::PageUnit::Pixel);
    canvas.setPageScale(1.0);
    canvas.setWorldTransform(zt::gfx::Matrix());
    canvas.fillRectangle(Brush::solid(Color::fromArgb(255, 255, 255, 255)), ztViewPaintRect(paper));
    const QColor frame = palette().color(QPalette::WindowText);
    zt::gfx::Pen pen;
    pen.color =
        Color::fromArgb(255, uint8_t(frame.red()), uint8_t(frame.green()), uint8_t(frame.blue()));
    pen.width = 2.0;
    canvas.drawRectangle(pen, ztViewPaintRect(paper));
    canvas.restore(state);
    // The content starts inside the margins: the page source places it within the printable
    // area, which begins at the printer's smallest margins (a printed page's origin), so the
    // window moves its origin there, not by the page margins, which the source adds itself.
    const CDRect &margins = info->m_minMargins;
    if (std::fabs(margins.left) + std::fabs(margins.top) + std::fabs(margins.right) +
            std::fabs(margins.bottom) <
        1e-6)
        return {0, 0};
    const CZTViewMapping mapping = GetMapping();
    return {int(dpi.cx * margins.left * mapping.ViewportExt().cx / mapping.WindowExt().cx + 0.5),
            int(dpi.cy * margins.top * mapping.ViewportExt().cy / mapping.WindowExt().cy + 0.5)};
}

void CZTView::RenderEditElement(Canvas &canvas, CViewInfo &info)
{
    CZTElement *element = m_editElement;
    if (auto *label = dynamic_cast<CZTLabel *>(element)) {
        // A label is part of its box: the box is painted again on its own layer.
        CZTBox *box = label->GetZTBox();
        if (box && box->IsMRBInnerBox())
            box = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox();
        if (!box)
            return;
        const int layer = info.GetRenderLayer();
        info.SetRenderLayer(box->IsFreeFormOrChild() ? zrlFreeFormBoxes : zrlBoxes);
        box->Render(&canvas, &info);
        info.SetRenderLayer(layer);
        return;
    }
    if (element)
        element->Render(&canvas, &info);
}

void CZTView::PaintChartPicture(QImage &picture, CTessarin &chart, CViewInfo &info,
                                const zt::platform::Rect *clip, int grow)
{
    const zt::platform::Rect client = GetClientRect();
    // Changing the resolution would make the picture a new one to its canvas, whose drawn
    // cells would be lost.
    const int perMeterX = CZTViewMapping::Whole(logicalDpiX() / 0.0254);
    const int perMeterY = CZTViewMapping::Whole(logicalDpiY() / 0.0254);
    if (picture.dotsPerMeterX() != perMeterX)
        picture.setDotsPerMeterX(perMeterX);
    if (picture.dotsPerMeterY() != perMeterY)
        picture.setDotsPerMeterY(perMeterY);
    const QColor shadow = palette().color(QPalette::Dark);
    zt::gfx::QtCanvas canvas(picture);
    if (grow > 0) {
        // The shared picture: the whole of it the shadow colour, written only where the last
        // paint into it drew.
        canvas.clearFirst(shadow, zt::gfx::ClearScope::DrawnSinceLast);
    } else {
        const int state = canvas.save();
        canvas.setPageUnit(zt::gfx::PageUnit::Pixel);
        canvas.fillRectangle(
            Brush::solid(Color::fromArgb(255, uint8_t(shadow.red()), uint8_t(shadow.green()),
                                         uint8_t(shadow.blue()))),
            RectF{0.0, 0.0, double(client.right), double(client.bottom)});
        canvas.restore(state);
    }
    if (clip) {
        // The chart draws only what waits to be repainted (the clip set in pixels stays when
        // the units are put back).
        const zt::gfx::PageUnit unit = canvas.pageUnit();
        const double scale = canvas.pageScale();
        canvas.setPageUnit(zt::gfx::PageUnit::Pixel);
        canvas.setPageScale(1.0);
        canvas.setClip(
            ztViewPaintRect({clip->left - 1, clip->top - 1, clip->right + 1, clip->bottom + 1}),
            CombineMode::Replace);
        canvas.setPageUnit(unit);
        canvas.setPageScale(scale);
    }
    zt::gfx::GdiDc dc(canvas);
    GetMapping().ApplyTo(dc);
    chart.InitGraphics(canvas, &dc, &info);
    PlaceOnWindow(canvas, chart);
    chart.Render(&canvas, &info);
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
                view->PaintChartPicture(picture, *chart, info, nullptr, 0);
            } else {
                picture.fill(view->palette().color(QPalette::Dark));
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

bool CZTView::DrawOffscreen(QPainter &painter, CTessarin &chart, CViewInfo &info,
                            const zt::platform::Rect *paintRect)
{
    const zt::platform::Rect client = GetClientRect();
    if (!ztViewPaintEnsurePicture(int(client.right) + 1, int(client.bottom) + 1))
        return false;
    QImage &picture = ztViewPaintPicture();
    info.m_offscreen = true;
    PaintChartPicture(picture, chart, info, paintRect, 1);
    painter.drawImage(QPoint(0, 0), picture,
                      QRect(0, 0, int(client.right) + 1, int(client.bottom) + 1));
    return true;
}

void CZTView::DrawContent(QPainter &painter, CPrintInfo *printInfo,
                          const zt::platform::Rect *paintRect)
{
    CZTPrintElem *element = GetRenderElement(-1);
    if (!element)
        return;
    const bool printing = printInfo != nullptr;
    if (m_storedOffscreen && !printing) {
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

    if (m_offscreen && !printing) {
        if (chart && DrawOffscreen(painter, *chart, info, paintRect))
            return;
        // Without the picture the chart is painted straight into the window.
        m_offscreen = false;
        info.m_offscreen = false;
        zt::gfx::QtCanvas canvas(painter);
        EraseBackground(canvas);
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
            PlaceOnWindow(canvas, perInch, m_pageOffset);
        element->DrawPage(&canvas, &info);
        canvas.restore(state);
        const CZTViewPaintMarginsOut out(chart, marginsOut);
        element->InitGraphics(canvas, &dc, &info);
        if (!printing)
            PlaceOnWindow(canvas, perInch, m_pageOffset);
        element->Render(&canvas, &info);
        return;
    }
    const CZTViewPaintMarginsOut out(chart, marginsOut);
    Canvas *graphics = chart->PrepareBufferBitmap(canvas, &dc, &info);
    if (!printing)
        PlaceOnWindow(*graphics, *chart);
    chart->Render(graphics, &info);
    if (m_editElement && m_editExclude == zreAllPainting)
        RenderEditElement(*graphics, info);
}

} // namespace kvx

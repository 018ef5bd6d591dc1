// The drawing steps of a chart view's painting: the background outside the chart, the
// canvas placed on the window, a published page's paper, the chart drawn into a picture (the
// offscreen picture all views share, grown on demand, never shrunk) and the element edited in
// place painted again over it.

#include "TessarinEdit/View/ZTViewPainter.h"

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
#include <QtGui/QPainter>
#include <QtGui/QScreen>

#include <cmath>

namespace kvx {

using zt::gfx::Brush;
using zt::gfx::Canvas;
using zt::gfx::Color;
using zt::gfx::CombineMode;
using zt::gfx::RectF;

namespace {

/// The offscreen picture every view paints through in turn: at least the screen's size,
/// grown on demand, never shrunk.
QImage &ztViewPainterPicture()
{
    static QImage picture;
    return picture;
}

/// The window's part of the shared picture: a picture of the window's size over the shared
/// picture's room (its first rows and columns), kept while the window keeps its size and the
/// shared picture its room. Its canvas then finds the cells it drew on the last time
/// (DrawnCells, by the picture's cache key), and the page's background over the whole window
/// is a fill of the whole raster, which the canvas makes a clear of those cells alone.
QImage &ztViewPainterWindowPicture()
{
    static QImage picture;
    return picture;
}

/// A picture of at least `width` by `height` pixels; false when it cannot be made.
bool ztViewPainterEnsurePicture(int width, int height)
{
    QImage &picture = ztViewPainterPicture();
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
    // The window's part lies over the room given back.
    ztViewPainterWindowPicture() = QImage();
    picture = std::move(made);
    return true;
}

/// The window's part of the shared picture for a window of `width` by `height` pixels (made
/// again when the window's size changed); null when the shared picture cannot hold it.
QImage *ztViewPainterWindowPart(int width, int height)
{
    if (width <= 0 || height <= 0 || !ztViewPainterEnsurePicture(width + 1, height + 1))
        return nullptr;
    QImage &part = ztViewPainterWindowPicture();
    if (part.isNull() || part.width() != width || part.height() != height) {
        QImage &shared = ztViewPainterPicture();
        part = QImage(shared.bits(), width, height, shared.bytesPerLine(), shared.format());
    }
    return part.isNull() ? nullptr : &part;
}

RectF ztViewPainterRect(const zt::platform::Rect &rect)
{
    return {double(rect.left), double(rect.top), double(rect.width()), double(rect.height())};
}

} // namespace

CZTViewPainter &CZTView::Painter()
{
    return *m_painter;
}

void CZTView::SetOffscreen(bool on)
{
    m_painter->SetOffscreen(on);
}

bool CZTView::IsOffscreen() const
{
    return m_painter->IsOffscreen();
}

void CZTView::SetStoredOffscreen(bool on)
{
    m_painter->SetStoredOffscreen(on);
}

bool CZTView::IsStoredOffscreen() const
{
    return m_painter->IsStoredOffscreen();
}

void CZTView::SetLockOffscreen(bool on)
{
    m_painter->SetLockOffscreen(on);
}

bool CZTView::GetLockOffscreen() const
{
    return m_painter->GetLockOffscreen();
}

void CZTViewPainter::EraseBackground(Canvas &canvas) const
{
    const int state = canvas.save();
    canvas.setPageUnit(zt::gfx::PageUnit::Pixel);
    canvas.setPageScale(1.0);
    canvas.setWorldTransform(zt::gfx::Matrix());
    zt::platform::Rect client = m_view.GetClientRect();
    client = {client.left - 2, client.top - 2, client.right + 2, client.bottom + 2};
    if (CTessarin *chart = m_view.GetTessarin()) {
        // The chart's page less its view margins stays as the chart painted it.
        const CDSize margin = chart->Geometry().GetViewMargin();
        CDRect page(chart->Geometry().GetOrigin(), chart->Geometry().GetSizeWithMargins());
        page.DeflateRect(margin.cx, margin.cy);
        page = chart->ABStoLP(page);
        zt::platform::Rect device{CZTViewMapping::Whole(page.left), CZTViewMapping::Whole(page.top),
                                  CZTViewMapping::Whole(page.right),
                                  CZTViewMapping::Whole(page.bottom)};
        m_view.LPtoDP(device);
        device = {device.left + 3, device.top + 3, device.right - 3, device.bottom - 3};
        if (!device.isEmpty())
            canvas.setClip(ztViewPainterRect(device), CombineMode::Exclude);
    }
    const QColor grey = WindowGrey();
    canvas.fillRectangle(Brush::solid(Color::fromArgb(255, uint8_t(grey.red()),
                                                      uint8_t(grey.green()),
                                                      uint8_t(grey.blue()))),
                         ztViewPainterRect(client));
    canvas.restore(state);
}

void CZTViewPainter::PlaceOnWindow(Canvas &canvas, double perInch, zt::platform::Point offset) const
{
    // The page source placed itself in inches; the window adds the zoom (logical units to
    // device pixels), the viewport origin and `offset` (device pixels).
    const CZTViewMapping mapping = m_view.GetMapping();
    const double ratio = double(mapping.ViewportExt().cx) / mapping.WindowExt().cx;
    if (canvas.unitFactorX() > 0 && perInch > 0)
        canvas.setPageScale(canvas.pageScale() * ratio * perInch / canvas.unitFactorX());
    const double sx = canvas.unitFactorX() * canvas.pageScale();
    const double sy = canvas.unitFactorY() * canvas.pageScale();
    const zt::platform::Point origin = mapping.ViewportOrg();
    canvas.setWorldTransform(canvas.worldTransform().then(
        zt::gfx::Matrix::translation((origin.x + offset.x) / sx, (origin.y + offset.y) / sy)));
}

void CZTViewPainter::PlaceOnWindow(Canvas &canvas, const CTessarin &chart) const
{
    PlaceOnWindow(canvas, chart.GetABStoLPFactor().cx, {0, 0});
}

zt::platform::Point CZTViewPainter::DrawPublishedPaper(Canvas &canvas) const
{
    CZTPrintElem *element = m_view.GetRenderElement(-1);
    const CZTPrintInfo *info = element ? element->GetZTPrintInfo(false) : nullptr;
    if (!info)
        return {0, 0};
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    zt::platform::Rect paper{0, 0, int(dpi.cx * info->m_paperSize.cx + 0.5),
                             int(dpi.cy * info->m_paperSize.cy + 0.5)};
    m_view.LPtoDP(paper);
    const int state = canvas.save();
    canvas.setPageUnit(zt::gfx::PageUnit::Pixel);
    canvas.setPageScale(1.0);
    canvas.setWorldTransform(zt::gfx::Matrix());
    canvas.fillRectangle(Brush::solid(Color::fromArgb(255, 255, 255, 255)),
                         ztViewPainterRect(paper));
    const QColor frame = m_view.palette().color(QPalette::WindowText);
    zt::gfx::Pen pen;
    pen.color =
        Color::fromArgb(255, uint8_t(frame.red()), uint8_t(frame.green()), uint8_t(frame.blue()));
    pen.width = 2.0;
    canvas.drawRectangle(pen, ztViewPainterRect(paper));
    canvas.restore(state);
    // The content starts inside the margins: the page source places it within the printable
    // area, which begins at the printer's smallest margins (a printed page's origin), so the
    // window moves its origin there, not by the page margins, which the source adds itself.
    const CDRect &margins = info->m_minMargins;
    if (std::fabs(margins.left) + std::fabs(margins.top) + std::fabs(margins.right) +
            std::fabs(margins.bottom) <
        1e-6)
        return {0, 0};
    const CZTViewMapping mapping = m_view.GetMapping();
    return {int(dpi.cx * margins.left * mapping.ViewportExt().cx / mapping.WindowExt().cx + 0.5),
            int(dpi.cy * margins.top * mapping.ViewportExt().cy / mapping.WindowExt().cy + 0.5)};
}

void CZTViewPainter::RenderEditElement(Canvas &canvas, CViewInfo &info) const
{
    CZTElement *element = m_view.GetEditElem();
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

void CZTViewPainter::PaintChartPicture(QImage &picture, CTessarin &chart, CViewInfo &info,
                                       const zt::platform::Rect *clip, int grow) const
{
    const zt::platform::Rect client = m_view.GetClientRect();
    // Changing the resolution would make the picture a new one to its canvas, whose drawn
    // cells would be lost.
    const int perMeterX = CZTViewMapping::Whole(m_view.logicalDpiX() / 0.0254);
    const int perMeterY = CZTViewMapping::Whole(m_view.logicalDpiY() / 0.0254);
    if (picture.dotsPerMeterX() != perMeterX)
        picture.setDotsPerMeterX(perMeterX);
    if (picture.dotsPerMeterY() != perMeterY)
        picture.setDotsPerMeterY(perMeterY);
    const QColor grey = WindowGrey();
    zt::gfx::QtCanvas canvas(picture);
    if (grow > 0) {
        // The window's part of the shared picture: the whole of it the window's grey, written
        // only where the last paint into it drew.
        canvas.clearFirst(grey, zt::gfx::ClearScope::DrawnSinceLast);
    } else {
        const int state = canvas.save();
        canvas.setPageUnit(zt::gfx::PageUnit::Pixel);
        canvas.fillRectangle(
            Brush::solid(Color::fromArgb(255, uint8_t(grey.red()), uint8_t(grey.green()),
                                         uint8_t(grey.blue()))),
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
            ztViewPainterRect({clip->left - 1, clip->top - 1, clip->right + 1, clip->bottom + 1}),
            CombineMode::Replace);
        canvas.setPageUnit(unit);
        canvas.setPageScale(scale);
    }
    zt::gfx::GdiDc dc(canvas);
    m_view.GetMapping().ApplyTo(dc);
    chart.InitGraphics(canvas, &dc, &info);
    PlaceOnWindow(canvas, chart);
    chart.Render(&canvas, &info);
}

bool CZTViewPainter::DrawOffscreen(QPainter &painter, CTessarin &chart, CViewInfo &info,
                                   const zt::platform::Rect *paintRect) const
{
    const zt::platform::Rect client = m_view.GetClientRect();
    QImage *picture = ztViewPainterWindowPart(int(client.right), int(client.bottom));
    if (!picture)
        return false;
    info.m_offscreen = true;
    PaintChartPicture(*picture, chart, info, paintRect, 1);
    painter.drawImage(QPoint(0, 0), *picture);
    return true;
}

} // namespace kvx

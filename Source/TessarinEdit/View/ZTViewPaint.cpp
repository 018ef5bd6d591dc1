// The painting of a chart view: the window's background outside the chart, the chart drawn at
// the view's zoom and scroll position (directly, or through the one offscreen picture that
// all views share, so that a guarded change shows at once without flicker), and the element
// edited in place painted over it when the chart leaves it out.

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/Matrix.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ViewInfo.h"
#include "Tessarin/ZTBox.h"
#include "Tessarin/ZTPrintElem.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <algorithm>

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

int ztViewPaintWhole(double value)
{
    return int(value + 0.5);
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
    if (!m_offscreen) {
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
        zt::platform::Rect device{ztViewPaintWhole(page.left), ztViewPaintWhole(page.top),
                                  ztViewPaintWhole(page.right), ztViewPaintWhole(page.bottom)};
        LPtoDP(device);
        device = {device.left + 3, device.top + 3, device.right - 3, device.bottom - 3};
        if (!device.isEmpty())
            canvas.setClip(ztViewPaintRect(device), CombineMode::Exclude);
    }
    canvas.fillRectangle(Brush::solid(Color::fromArgb(255, 160, 160, 160)),
                         ztViewPaintRect(client));
    canvas.restore(state);
}

void CZTView::PlaceOnWindow(Canvas &canvas, const CTessarin &chart) const
{
    // The chart placed itself in inches from its origin; the window adds the zoom (logical
    // units to device pixels) and the viewport origin.
    const CZTViewMapping mapping = GetMapping();
    const double ratio = double(mapping.ViewportExt().cx) / mapping.WindowExt().cx;
    const double perInch = chart.GetABStoLPFactor().cx;
    if (canvas.unitFactorX() > 0 && perInch > 0)
        canvas.setPageScale(canvas.pageScale() * ratio * perInch / canvas.unitFactorX());
    const double sx = canvas.unitFactorX() * canvas.pageScale();
    const double sy = canvas.unitFactorY() * canvas.pageScale();
    const zt::platform::Point origin = mapping.ViewportOrg();
    canvas.setWorldTransform(
        canvas.worldTransform().then(zt::gfx::Matrix::translation(origin.x / sx, origin.y / sy)));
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

bool CZTView::DrawOffscreen(QPainter &painter, CTessarin &chart, CViewInfo &info,
                            const zt::platform::Rect *paintRect)
{
    const zt::platform::Rect client = GetClientRect();
    if (!ztViewPaintEnsurePicture(int(client.right) + 1, int(client.bottom) + 1))
        return false;
    QImage &picture = ztViewPaintPicture();
    picture.setDotsPerMeterX(ztViewPaintWhole(logicalDpiX() / 0.0254));
    picture.setDotsPerMeterY(ztViewPaintWhole(logicalDpiY() / 0.0254));
    {
        QPainter inPicture(&picture);
        zt::gfx::QtCanvas canvas(inPicture);
        const int state = canvas.save();
        canvas.setPageUnit(zt::gfx::PageUnit::Pixel);
        if (paintRect)
            canvas.setClip(ztViewPaintRect({paintRect->left - 1, paintRect->top - 1,
                                            paintRect->right + 1, paintRect->bottom + 1}),
                           CombineMode::Replace);
        const QColor shadow = palette().color(QPalette::Dark);
        canvas.fillRectangle(Brush::solid(Color::fromArgb(255, uint8_t(shadow.red()),
                                                          uint8_t(shadow.green()),
                                                          uint8_t(shadow.blue()))),
                             RectF{-1.0, -1.0, double(client.right + 2), double(client.bottom + 2)});
        canvas.restore(state);
        info.m_offscreen = true;
        zt::gfx::GdiDc dc(canvas);
        GetMapping().ApplyTo(dc);
        chart.InitGraphics(canvas, &dc, &info);
        PlaceOnWindow(canvas, chart);
        chart.Render(&canvas, &info);
    }
    painter.drawImage(QPoint(0, 0), picture,
                      QRect(0, 0, int(client.right) + 1, int(client.bottom) + 1));
    return true;
}

void CZTView::DrawContent(QPainter &painter, CPrintInfo *printInfo, const zt::platform::Rect *paintRect)
{
    CZTPrintElem *element = GetRenderElement(-1);
    if (!element)
        return;
    CTessarin *chart = GetTessarin();
    const bool printing = printInfo != nullptr;
    CViewInfo info = printing ? CViewInfo(1.0, GetSelection()) : CViewInfo(*this);
    if (printing) {
        info.m_printing = true;
        info.SetPrintInfo(printInfo);
        info.SetBookView(this);
    } else if (chart) {
        // What the window shows, 2 logical units more each way, in chart inches.
        zt::platform::Rect client = GetClientRect();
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
    if (!chart) {
        // A page of a book: its frame, then its content.
        element->DrawPage(&canvas, &info);
        element->InitGraphics(canvas, &dc, &info);
        element->Render(&canvas, &info);
        return;
    }
    Canvas *graphics = chart->PrepareBufferBitmap(canvas, &dc, &info);
    if (!printing)
        PlaceOnWindow(*graphics, *chart);
    chart->Render(graphics, &info);
    if (m_editElement && m_editExclude == zreAllPainting)
        RenderEditElement(*graphics, info);
}

} // namespace kvx

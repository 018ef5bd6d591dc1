#pragma once

// CZTViewPainter: the drawing steps of a chart view's painting (ZTViewPainter.cpp), which the
// view's DrawContent and its overview run: the window's background outside the chart, a
// canvas placed on the window's zoom and viewport origin, a published page's paper, the chart
// drawn into a picture (the one offscreen picture all views share, or a view's own), and the
// element edited in place painted over the chart. The view holds one for its life and hands
// it out (CZTView::Painter); it keeps the painting's modes (offscreen, the stored picture, the
// offscreen lock), a published page's offset and whether the background fill was left out.

#include "Platform/Gdi/Geometry.h"

#include <QtGui/QColor>

class QImage;
class QPainter;

namespace zt::gfx {
class Canvas;
} // namespace zt::gfx

namespace kvx {

class CTessarin;
class CViewInfo;
class CZTView;

class CZTViewPainter
{
public:
    explicit CZTViewPainter(CZTView &view)
        : m_view(view)
    {}
    CZTViewPainter(const CZTViewPainter &) = delete;
    CZTViewPainter &operator=(const CZTViewPainter &) = delete;

    /// The window's grey outside the chart's page, whichever way the window is painted
    /// (straight into it, through the offscreen picture or from a stored picture), so that a
    /// window painted partly one way and partly another shows one grey.
    static QColor WindowGrey() { return QColor(160, 160, 160); }
    /// Fills the window outside the chart's page with the window's grey.
    void EraseBackground(zt::gfx::Canvas &canvas) const;
    /// Gives a canvas the chart placed itself on the window's zoom and viewport origin.
    void PlaceOnWindow(zt::gfx::Canvas &canvas, const CTessarin &chart) const;
    /// The same for a page source placed in inches at `perInch` logical units, moved by
    /// `offset` device pixels more.
    void PlaceOnWindow(zt::gfx::Canvas &canvas, double perInch, zt::platform::Point offset) const;
    /// Paints the paper of a published page (white, framed); answers how far the printable
    /// area (the printer's smallest margins) moves the content (device pixels).
    zt::platform::Point DrawPublishedPaper(zt::gfx::Canvas &canvas) const;
    /// Draws the chart into the window's part of the shared offscreen picture (a picture of
    /// the window's size over its room) and copies that into `painter`; false when the
    /// picture cannot be made.
    bool DrawOffscreen(QPainter &painter, CTessarin &chart, CViewInfo &info,
                       const zt::platform::Rect *paintRect) const;
    /// Draws the chart into `picture` as the window shows it: the client area filled with
    /// the window's grey (grown by `grow` pixels), the chart at the zoom and scroll position,
    /// clipped to `clip` (device pixels) when given.
    void PaintChartPicture(QImage &picture, CTessarin &chart, CViewInfo &info,
                           const zt::platform::Rect *clip, int grow) const;
    /// Paints the element edited in place over the chart (a label's whole box).
    void RenderEditElement(zt::gfx::Canvas &canvas, CViewInfo &info) const;

    /// The painting's modes (CZTView's SetOffscreen, SetStoredOffscreen, SetLockOffscreen
    /// and their readers say what they mean).
    void SetOffscreen(bool on) { m_offscreen = on; }
    bool IsOffscreen() const { return m_offscreen; }
    void SetStoredOffscreen(bool on) { m_storedOffscreen = on; }
    bool IsStoredOffscreen() const { return m_storedOffscreen; }
    void SetLockOffscreen(bool on) { m_lockOffscreen = on; }
    bool GetLockOffscreen() const { return m_lockOffscreen; }
    /// How far the paper's margins move a published page's content in the window.
    void SetPageOffset(zt::platform::Point offset) { m_pageOffset = offset; }
    zt::platform::Point PageOffset() const { return m_pageOffset; }
    /// While UpdateWindowOffscreen paints: the viewport's background fill was left out.
    void SetBackgroundLeftOut(bool on) { m_backgroundLeftOut = on; }
    bool IsBackgroundLeftOut() const { return m_backgroundLeftOut; }

private:
    CZTView &m_view;
    bool m_offscreen = false;
    bool m_storedOffscreen = false;
    bool m_lockOffscreen = false;
    zt::platform::Point m_pageOffset;
    bool m_backgroundLeftOut = false;
};

} // namespace kvx

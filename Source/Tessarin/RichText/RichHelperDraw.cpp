// CRichHelper's drawing: rich text laid out by the thread's edits and drawn piece by piece on a
// canvas or a device context, with its shadow copies, and the conversion of absolute units to
// device pixels the drawing places the text by.

#include "Tessarin/RichText/RichHelper.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/RichText/AuxRichEdit.h"
#include "Tessarin/Views/ChartUnits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvx {

zt::platform::Rect CRichHelper::FormatRectTwips(const zt::platform::Rect &pixels, double dpiX,
                                                double dpiY)
{
    const double tx = 1440.0 / (dpiX > 0 ? dpiX : 96.0);
    const double ty = 1440.0 / (dpiY > 0 ? dpiY : 96.0);
    return {int(std::trunc(pixels.left * tx + 0.5)) + 4, int(std::trunc(pixels.top * ty + 0.5)),
            int(std::trunc(pixels.right * tx + 0.5)) - 4,
            int(std::trunc(pixels.bottom * ty + 0.5))};
}

namespace {

/// The shadow copies of a rich text: each offset in inches with the colour it is drawn in.
struct RichDrawShadowCopy
{
    double dx;
    double dy;
    std::uint32_t color;
};

std::vector<RichDrawShadowCopy> richDrawShadowCopies(const CShadowStyle &shadow, double zoom,
                                                     double dpiX, double dpiY)
{
    std::vector<RichDrawShadowCopy> copies;
    const int kind = shadow.m_style;
    if (kind == ssNone)
        return copies;
    const CDSize offset = CChartUnits::GetShadowOffset(shadow);
    int n = 1;
    double stepX = 0;
    double stepY = 0;
    if (kind != ssDrop) {
        const double m = std::max(std::fabs(offset.cx) * dpiX, std::fabs(offset.cy) * dpiY) * zoom;
        if (!(m > 0) || !std::isfinite(m))
            return copies;
        stepX = std::copysign(std::fabs(offset.cx) / m, offset.cx);
        stepY = std::copysign(std::fabs(offset.cy) / m, offset.cy);
        n = int(std::trunc(m + 0.5));
    }
    const int passes = kind == ssRaised || kind == ssSunken ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const bool first = kind == ssDrop || kind == ssCont || (kind == ssRaised && pass == 0) ||
                           (kind == ssSunken && pass == 1);
        const std::uint32_t color = first ? shadow.m_color : shadow.m_highlight;
        const double sign = pass == 1 ? -1.0 : 1.0;
        for (int j = 1; j <= n; ++j) {
            if (kind == ssDrop)
                copies.push_back({sign * offset.cx, sign * offset.cy, color});
            else
                copies.push_back({sign * j * stepX, sign * j * stepY, color});
        }
    }
    return copies;
}

/// The rectangle with its corners moved onto whole device pixels (half a pixel rounding up),
/// in the canvas's world units: the device context draws the text from pixel corners.
CDRect richDrawOnWholePixels(const zt::gfx::Canvas &canvas, const CDRect &rect)
{
    const zt::gfx::Matrix device = canvas.deviceTransform();
    zt::gfx::Matrix back;
    if (!device.inverted(back))
        return rect;
    const auto snapped = [&](double x, double y) {
        const zt::gfx::PointF at = device.map({x, y});
        return back.map({std::trunc(at.x + 0.5), std::trunc(at.y + 0.5)});
    };
    const zt::gfx::PointF topLeft = snapped(rect.left, rect.top);
    const zt::gfx::PointF bottomRight = snapped(rect.right, rect.bottom);
    if (!std::isfinite(topLeft.x) || !std::isfinite(topLeft.y) || !std::isfinite(bottomRight.x) ||
        !std::isfinite(bottomRight.y))
        return rect;
    return CDRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

} // namespace

void CRichHelper::ABStoLP(const zt::gfx::Canvas *graphics, CDRect &rect, bool useReference,
                          const zt::gfx::GdiDc *reference)
{
    if (graphics) {
        const zt::gfx::Matrix &world = graphics->worldTransform();
        rect.left += world.dx();
        rect.right += world.dx();
        rect.top += world.dy();
        rect.bottom += world.dy();
    }
    double dpiX = 0;
    double dpiY = 0;
    if (useReference) {
        if (reference) {
            dpiX = reference->canvas().dpiX();
            dpiY = reference->canvas().dpiY();
        } else {
            // No context given: the screen's.
            const zt::platform::Size screen = CChartUnits::GetDCResolution();
            dpiX = screen.cx;
            dpiY = screen.cy;
        }
    } else if (graphics) {
        dpiX = graphics->dpiX();
        dpiY = graphics->dpiY();
    }
    if (!(dpiX > 0) || !(dpiY > 0))
        dpiX = dpiY = 96;
    rect.left *= dpiX;
    rect.right *= dpiX;
    rect.top *= dpiY;
    rect.bottom *= dpiY;
}

void CRichHelper::DrawRTFText(zt::gfx::Canvas *graphics, const CTextStyle &style,
                              const QString &rtf, const CDRect &rect, double zoom,
                              bool throughMetafile, const CShadowStyle *shadow, bool rectInPixels)
{
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(style.m_wordWrap != 0);
    LoadStyled(edit, style, rtf);
    if (!graphics)
        return;
    const bool shadowed = shadow && shadow->m_style != ssNone;
    if (throughMetafile) {
        // Laid out at the screen's resolution and scaled with the graphics: the same lines at
        // every zoom.
        if (shadowed)
            DrawRTFShadow(edit, *graphics, rect, *shadow, zoom, rectInPixels);
        DrawPieces(*graphics, edit, rect, rectInPixels, 0, 0, nullptr);
        return;
    }
    // Straight onto the device: the shadow as through a metafile; the text laid out at the
    // resolution it lands at on the device (the device's times the graphics' scale, which
    // carries the view's zoom), so its lines break as they do there. A rectangle in pixels
    // is one of the screen's and keeps the screen's layout.
    if (shadowed)
        DrawRTFShadow(edit, *graphics, rect, *shadow, zoom, rectInPixels);
    const auto &w = graphics->worldTransform().elements();
    const double scale = graphics->pageScale() * std::sqrt(std::fabs(w[0] * w[3] - w[1] * w[2]));
    const bool atDevice = !rectInPixels && scale > 0 && std::isfinite(scale);
    if (atDevice)
        edit.SetResolution(graphics->dpiX() * scale, graphics->dpiY() * scale);
    DrawPieces(*graphics, edit, atDevice ? richDrawOnWholePixels(*graphics, rect) : rect,
               rectInPixels, 0, 0, nullptr);
    if (atDevice)
        edit.SetResolution(0, 0); // measuring stays at the screen's resolution
}

void CRichHelper::DrawRTFText(zt::gfx::GdiDc *dc, bool wordWrap, const QString &rtf,
                              const zt::platform::Rect &rect)
{
    CAuxRichEdit &edit = GetAuxiliaryRichWnd(wordWrap);
    edit.ResetDefaultCharFormat(CRichCharFormat());
    if (rtf.isEmpty())
        edit.SetPlainText(QString());
    else
        edit.SetRTFText(rtf);
    if (!dc)
        return;
    zt::platform::Point corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    dc->lpToDp(corners, 2);
    zt::gfx::Canvas &canvas = dc->canvas();
    // In inches of the device, whatever the canvas's state: the context draws in device pixels.
    const int token = canvas.save();
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    canvas.setPageScale(1.0);
    canvas.setWorldTransform(zt::gfx::Matrix());
    const CDRect inches(corners[0].x / canvas.dpiX(), corners[0].y / canvas.dpiY(),
                        corners[1].x / canvas.dpiX(), corners[1].y / canvas.dpiY());
    DrawPieces(canvas, edit, inches, false, 0, 0, nullptr);
    canvas.restore(token);
}

void CRichHelper::DrawRTFShadow(CAuxRichEdit &edit, zt::gfx::Canvas &graphics,
                                const CDRect &rect, const CShadowStyle &shadow, double zoom,
                                bool rectInPixels)
{
    const std::vector<RichDrawShadowCopy> copies =
        richDrawShadowCopies(shadow, zoom > 0 && std::isfinite(zoom) ? zoom : 1.0,
                             graphics.dpiX(), graphics.dpiY());
    for (const RichDrawShadowCopy &copy : copies) {
        const double dx = rectInPixels ? copy.dx * edit.DpiX() : copy.dx;
        const double dy = rectInPixels ? copy.dy * edit.DpiY() : copy.dy;
        DrawPieces(graphics, edit, rect, rectInPixels, dx, dy, &copy.color);
    }
}

void CRichHelper::DrawPieces(zt::gfx::Canvas &canvas, CAuxRichEdit &edit, const CDRect &rect,
                             bool rectInPixels, double dx, double dy, const std::uint32_t *color)
{
    const double dpiX = edit.DpiX();
    const double dpiY = edit.DpiY();
    // World units per pixel of the layout.
    const double ux = rectInPixels ? 1.0 : 1.0 / dpiX;
    const double uy = rectInPixels ? 1.0 : 1.0 / dpiY;
    const zt::platform::Rect pixels{int(std::trunc(rect.left / ux + 0.5)),
                                    int(std::trunc(rect.top / uy + 0.5)),
                                    int(std::trunc(rect.right / ux + 0.5)),
                                    int(std::trunc(rect.bottom / uy + 0.5))};
    // The text wraps at the width it was measured at; the control's 4-twip inset on the left
    // places it.
    edit.SetRect(int(pixels.width()), int(pixels.height()));
    const double insetX = 4.0 * dpiX / 1440.0;
    for (const CAuxRichEdit::Piece &piece : edit.LaidOutPieces()) {
        zt::gfx::FontSpec font{piece.format.face, piece.format.halfPoints / 2.0,
                               (piece.format.bold ? 1 : 0) | (piece.format.italic ? 2 : 0) |
                                   (piece.format.underline ? 4 : 0) |
                                   (piece.format.strikeOut ? 8 : 0)};
        const zt::gfx::RectF layout{rect.left + (insetX + piece.x) * ux + dx,
                                    rect.top + (piece.baseline - piece.ascent) * uy + dy,
                                    (piece.width + 1) * ux, piece.height * uy};
        zt::gfx::TextFormat format;
        format.flags = zt::gfx::TextFormat::NoWrap | zt::gfx::TextFormat::NoClip |
                       zt::gfx::TextFormat::MeasureTrailingSpaces;
        const std::uint32_t c = color ? *color : piece.format.hasColor ? piece.format.color : 0;
        canvas.drawText(piece.text, font, layout, format,
                        zt::gfx::Brush::solid(zt::gfx::Color::fromColorRef(c)));
    }
}

} // namespace kvx

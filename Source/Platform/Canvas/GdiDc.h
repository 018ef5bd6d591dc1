#pragma once
// GdiDc stands for the GDI device context the chart code takes from a Graphics (GetHDC) to
// draw what metafiles need in GDI terms: map modes with window and viewport origins and
// extents, LPtoDP and DPtoLP, geometric pens with end caps, joins and user dash styles, solid
// and null brushes, MoveTo and LineTo, polygons, rectangles, ExtTextOut, SaveDC and
// RestoreDC, and clips in device units. It draws through the canvas it was made on, in
// device pixels under the canvas's own clip; each call is noted on the canvas, so recordings
// show the GDI calls as well as what they drew. Coordinates are whole numbers, as in GDI.

#include "Platform/Canvas/CanvasTypes.h"
#include "Platform/Canvas/Matrix.h"
#include "Platform/Gdi/Geometry.h"

#include <vector>

namespace zt::gfx {

class Canvas;

class GdiDc
{
public:
    enum MapMode : int {
        MmText = 1,
        MmLoMetric = 2,
        MmHiMetric = 3,
        MmLoEnglish = 4,
        MmHiEnglish = 5,
        MmTwips = 6,
        MmIsotropic = 7,
        MmAnisotropic = 8,
    };
    /// Pen style bits, as GDI has them.
    enum PenStyle : uint32_t {
        PsSolid = 0,
        PsDash = 1,
        PsDot = 2,
        PsDashDot = 3,
        PsDashDotDot = 4,
        PsNull = 5,
        PsUserStyle = 7,
        PsStyleMask = 0xF,
        PsEndCapRound = 0,
        PsEndCapSquare = 0x100,
        PsEndCapFlat = 0x200,
        PsEndCapMask = 0xF00,
        PsJoinRound = 0,
        PsJoinBevel = 0x1000,
        PsJoinMiter = 0x2000,
        PsJoinMask = 0xF000,
        PsGeometric = 0x10000,
    };
    struct GdiPen
    {
        uint32_t style = PsSolid;
        int width = 0; ///< logical units; 0 is one device pixel
        uint32_t color = 0; ///< COLORREF
        std::vector<uint32_t> userStyle; ///< dash, gap, ... in logical units
    };
    struct GdiBrush
    {
        bool null = false;
        uint32_t color = 0xFFFFFF; ///< COLORREF
    };

    /// A context on `canvas` in MM_TEXT with origins 0 and extents 1, a black cosmetic pen
    /// and a white brush.
    explicit GdiDc(Canvas &canvas);
    /// The canvas the context draws on (a Graphics made on the context draws there too).
    Canvas &canvas() const { return m_canvas; }
    GdiDc(const GdiDc &) = delete;
    GdiDc &operator=(const GdiDc &) = delete;

    /// A context of a printer (its preview when `preview`: output drawn on a screen while the
    /// attributes are the printer's).
    void setPrinting(bool printing, bool preview = false)
    {
        m_printing = printing;
        m_preview = preview;
    }
    bool isPrinting() const { return m_printing; }
    bool isPreview() const { return m_preview; }

    int mapMode() const { return m_state.mapMode; }
    /// Answers the previous mode; an unknown mode changes nothing and answers 0.
    int setMapMode(int mode);
    void setWindowOrg(platform::Point org);
    void setViewportOrg(platform::Point org);
    /// Only the isotropic and anisotropic modes take extents; a zero extent is refused.
    bool setWindowExt(platform::Size ext);
    bool setViewportExt(platform::Size ext);
    platform::Size windowExt() const;
    platform::Size viewportExt() const;

    void lpToDp(platform::Point *points, int count) const;
    void dpToLp(platform::Point *points, int count) const;

    void selectPen(const GdiPen &pen) { m_state.pen = pen; }
    void selectBrush(const GdiBrush &brush) { m_state.brush = brush; }
    const GdiPen &pen() const { return m_state.pen; }

    void moveTo(platform::Point p);
    void lineTo(platform::Point p);
    platform::Point currentPosition() const { return m_state.position; }
    void polygon(const std::vector<platform::Point> &points);
    void polyline(const std::vector<platform::Point> &points);
    void rectangle(const platform::Rect &rect);
    /// Text with its top-left corner at the logical point; `height` is the font's character
    /// height in logical units. A font's escapement (tenths of a degree, counter-clockwise as
    /// seen on the device) turns the text about that corner: 900 runs it upward, 2700
    /// downward.
    void extTextOut(platform::Point at, const QString &text, const QString &face, int height,
                    uint32_t color, int escapement = 0);
    /// The turn of a font's escapement about a device point, as a world transform.
    static Matrix escapementTurn(int escapement, PointF about);

    /// Keeps the context's state; answers its level (from 1).
    int saveDc();
    /// A positive level restores that one; a negative one counts back from the latest.
    /// False, nothing changed, for a level that is not kept.
    bool restoreDc(int level);

    // Clips in logical units kept in device units.
    void intersectClipRect(const platform::Rect &rect);
    void excludeClipRect(const platform::Rect &rect);
    /// Only the canvas's own clip is left.
    void resetClip();

private:
    struct DcState
    {
        int mapMode = MmText;
        platform::Point windowOrg, viewportOrg;
        platform::Size windowExt{1, 1}, viewportExt{1, 1};
        platform::Point position;
        GdiPen pen;
        GdiBrush brush;
        std::vector<std::pair<CombineMode, RectF>> clips; ///< device pixels
    };
    void scales(double &sx, double &sy) const;
    PointF toDevice(platform::Point p) const;
    Pen canvasPen() const;
    /// Runs `draw` on the canvas in device pixels under the context's clips, `world` mapping
    /// what it draws onto the device.
    template <class Draw> void onDevice(Draw draw, const Matrix &world = Matrix());

    Canvas &m_canvas;
    bool m_printing = false;
    bool m_preview = false;
    DcState m_state;
    std::vector<DcState> m_saved;
};

} // namespace zt::gfx

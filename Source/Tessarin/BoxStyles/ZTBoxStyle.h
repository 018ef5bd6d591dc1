#pragma once

// CZTBoxStyle: the box style as drawing sees it: the look of the box (CBoxStyle), its shadow
// (CShadowStyle), the switches of one drawing and the border widths measured from the border
// style. DrawBackground is the one painter of every background value (boxes, cells, comments,
// free objects, the page, the previews of the dialogs); it paints into the clip its caller
// set (a box's caller clips to the box's outline).
//
// Rectangles are in drawing units: inches under the chart's page unit, pixels for the
// device-context form.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Gdi/Geometry.h"

namespace zt::gfx {
class Canvas;
class CanvasPath;
class GdiDc;
struct Brush;
struct RectF;
struct PointF;
enum class PageUnit : int;
} // namespace zt::gfx

namespace kvxl6 {
class ILSItem;
} // namespace kvxl6

namespace zt {
class IZtImage;
}

namespace kvx {

class CDrawing;
class CExtBorderList;
class IElementHost;
class CViewInfo;
class CZTContentBox;
class CZTGroupBox;
class CZtImageStyle;

/// What a box style draws: 0 background and border, 1 background only, 2 border only.
enum ZTBoxDrawMode : int {
    zbdmBackgroundAndBorder = 0,
    zbdmBackgroundOnly = 1,
    zbdmBorderOnly = 2,
};

class CZTBoxStyle : public CBoxStyle, public CShadowStyle
{
public:
    /// Reference modes of a background: the chart's background rectangle or the owner box's
    /// rectangle spans it; any other value spans the drawn rectangle.
    static constexpr std::int32_t refChartArea = 0;
    static constexpr std::int32_t refOwnerBox = 128;

    /// A style of `box` and `shadow` for an element of `chart`, with the drawing defaults.
    CZTBoxStyle(const CBoxStyle &box, const CShadowStyle &shadow, IElementHost *chart);
    CZTBoxStyle(const CZTBoxStyle &other) = default;
    CZTBoxStyle &operator=(const CZTBoxStyle &other) = default;
    ~CZTBoxStyle() override = default;

    int GetAllMembers() const override { return CBoxStyle::AllMembers; }

    /// The shadow part; null for a missing style.
    static const CShadowStyle *BoxShadow(const CZTBoxStyle *style) { return style; }
    const CBoxStyle &BoxStyle() const { return *this; }
    CBoxStyle &BoxStyle() { return *this; }
    bool IsRectangle() const { return m_shape == bsRectangle; }
    std::uint32_t GetBorderColor() const { return m_borderColor; }

    // Switches
    bool IsShapeAndShadow() const { return m_shapeAndShadow; }
    void SetShapeAndShadow(bool on) { m_shapeAndShadow = on; }
    bool IsFill() const { return m_fill; }
    void SetFill(bool on) { m_fill = on; }
    bool IsOutlineOnly() const { return m_outlineOnly; }
    void SetOutlineOnly(bool on) { m_outlineOnly = on; }
    bool IsIgnoreBorderWidth() const { return m_ignoreBorderWidth; }
    void SetIgnoreBorderWidth(bool on) { m_ignoreBorderWidth = on; }
    ZTBoxDrawMode GetDrawMode() const { return m_drawMode; }
    void SetDrawMode(ZTBoxDrawMode mode) { m_drawMode = mode; }
    IElementHost *GetChart() const { return m_chart; }
    CZTContentBox *GetOwnerBox() const { return m_ownerBox; }
    void SetOwnerBox(CZTContentBox *box) { m_ownerBox = box; }

    // Measured border
    double GetBorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(double width) { m_borderWidth = width; }
    double GetExtLineWidth() const { return m_extLineWidth; }
    void SetExtLineWidth(double width) { m_extLineWidth = width; }
    double GetInnerLineWidth() const { return m_innerLineWidth; }
    int GetOuter() const { return m_outerLineKind; }
    int GetInner() const { return m_innerLineKind; }
    void SetInner(int kind) { m_innerLineKind = kind; }
    bool GetFillPage() const { return m_fillPage; }
    void SetFillPage(bool on) { m_fillPage = on; }
    bool IsSolidShadow() const { return m_solidShadow; }
    void SetSolidShadow(bool on) { m_solidShadow = on; }

    // Construction forms, measured borders and box information (ZTBoxStyleForms.cpp)
    /// The default box and shadow style of the chart's sub-chart; empty parts without one.
    explicit CZTBoxStyle(IElementHost *chart);
    /// The box and shadow style of a drawing (a free object, comment or legend).
    CZTBoxStyle(CDrawing *drawing, IElementHost *chart);
    /// The background and shadow of a box layout's cell item, as a rectangle of `box`; the
    /// style serves the cell's background, so no border width is measured.
    CZTBoxStyle(kvxl6::ILSItem *item, IElementHost *chart, CZTContentBox *box);
    /// A copy of `box`, without shadow.
    CZTBoxStyle(const CBoxStyle &box, IElementHost *chart);
    /// A picture frame: a rectangle with the picture style's background and frame, and the
    /// shadow of `shadow` (none when null).
    CZTBoxStyle(const CZtImageStyle &picture, const CShadowStyle *shadow, IElementHost *chart);
    /// The look of a group box's own box, or with `groupFrame` that of the frame drawn round
    /// its group (taken from the parent box or the first child box, by the group border kind).
    CZTBoxStyle(const CZTGroupBox *groupBox, bool groupFrame);
    /// The drawing defaults; no owner box.
    void Init();
    /// The measured widths from the border style.
    void Init2();
    /// Outer and inner line widths (inches) of the border style.
    void GetBorderInfo(double &outer, double &inner) const;
    /// Outer and inner line widths in points of a border style; 1 and 0 outside the table.
    static void GetBorderExtInner(std::int32_t borderStyle, int &outer, int &inner);
    /// The widths in inches of `outerPts` and `innerPts`; answers the whole width, the gap of
    /// two points between two lines included.
    static double GetBorderWidth(int outerPts, int innerPts, double &outer, double &inner);
    /// The whole width in inches of a border style.
    static double GetBorderWidth(std::int32_t borderStyle);
    /// The outer width with the inner line and its gap counted on both sides.
    static double GetExtBorderWidth(std::int32_t borderStyle);
    /// How far a two-line border moves a cell side inward: (inner + 2) points, else 0.
    static double GetExtBorderWidthDelta(std::int32_t borderStyle);
    static bool IsDoubleBorder(std::int32_t borderStyle) { return borderStyle > 5; }
    /// A quarter of the smaller side.
    static double DistToStagger(const CDSize &size);
    static int DistToStagger(const zt::platform::Size &size);
    bool IsInnerShadow() const;
    /// The border width in the chart's logical units; 0 without a chart.
    int GetLogBorderWidth() const;
    /// The line widths and the rectangles on which the outer and inner lines are centred.
    void GetDevBoxInfo(const CDRect &rect, CDRect &outerRect, CDRect &innerRect, double &outer,
                       double &inner) const;
    /// `rect` grown to hold the shadow too; unchanged without shadow.
    void GetSizeWithShadow(CDRect &rect) const;

    // Drawing (ZTBoxStyleDraw.cpp, ZTCellBorders.cpp, ZTBorderMetafile.cpp)
    /// Shadow layer, fill, inner shadow and border of the box framed on `rect`; a
    /// see-through box comes out white unless `keepTransparent`. The canvas's state and the
    /// style are as they were afterwards. `view` may be null.
    void Draw(zt::gfx::Canvas &canvas, const CViewInfo *view, const CDRect &rect,
              bool keepTransparent, bool exclude = false);
    void Draw(zt::gfx::GdiDc &dc, const CViewInfo *view, const CDRect &rect,
              bool keepTransparent);
    /// Fill (clipped to the outline) and border (one pen, compound for two lines) of one
    /// outline; `backgroundRect` is the area a gradient, texture or picture spans.
    static void DrawShape(zt::gfx::Canvas &canvas, CBoxStyle &style, const CDRect &backgroundRect,
                          const CDRect &rect, bool fill, bool border, const CViewInfo *view);
    /// The border pen of `style` along `path`.
    static void DrawShapeBorder(zt::gfx::Canvas &canvas, const CBoxStyle &style,
                                const zt::gfx::CanvasPath &path);
    static void DrawCellBorder(zt::gfx::Canvas &canvas, const CDRect &rect, const CBoxStyle *left,
                               const CBoxStyle *top, const CBoxStyle *right,
                               const CBoxStyle *bottom, const CViewInfo *view);
    /// The four sides (left, top, right, bottom) of a cell; neighbouring sides of equal style
    /// are one line, four equal sides one rectangle.
    static void DrawCellBorder(zt::gfx::Canvas &canvas, const CDRect &rect,
                               const CBoxStyle *const styles[4], const CViewInfo *view);
    /// Cell borders that lie on the box outline, drawn along it and clipped per cell.
    static void DrawExtCellBorder(zt::gfx::Canvas &canvas, const CViewInfo *view,
                                  CZTContentBox *box, const CExtBorderList *list);
    /// The ends of one side (0 left, 1 top, 2 right, 3 bottom), clockwise; another side
    /// leaves them unchanged.
    static void GetEdgePoints(int side, const zt::gfx::RectF &rect, zt::gfx::PointF &from,
                              zt::gfx::PointF &to);
    static void GetEdgePoints(int side, const zt::platform::Rect &rect,
                              zt::platform::Point &from, zt::platform::Point &to);
    static void GetEdgePoints(int side, const CDRect &rect, CDPoint &from, CDPoint &to);
    /// The border with device-context pens, which keep dash patterns exact in metafiles:
    /// the outline (side -1) or one side of `rect`.
    static void DrawBorderInMetafile(zt::gfx::Canvas &canvas, const CViewInfo *view,
                                     const CBoxStyle &style, const CDRect &rect, double width,
                                     double outer, double inner, bool onRect, int side);
    /// A solid rectangle for a box too small to draw, in the border or background colour.
    void DrawSmallBox(zt::gfx::Canvas &canvas, const CDRect &rect, bool useBorderColour) const;
    static void GetShapePath(zt::gfx::CanvasPath &path, std::int32_t shape,
                             const zt::gfx::RectF &rect, zt::gfx::PageUnit unit);
    static void FillShape(zt::gfx::Canvas &canvas, std::int32_t shape, const zt::gfx::RectF &rect,
                          const zt::gfx::Brush &brush);

    // The background painter (ZTBoxBackground.cpp)
    /// Paints `background` into `fill`; `reference` is the area a gradient, texture or
    /// picture spans. `view` may be null.
    static void DrawBackground(zt::gfx::Canvas &canvas, const CBackground &background,
                               const CDRect &reference, const CDRect &fill,
                               const CViewInfo *view);
    /// The same on a device context (pixels), for the previews of the dialogs.
    static void DrawBackground(zt::gfx::GdiDc &dc, const CBackground &background,
                               const zt::platform::Rect &reference,
                               const zt::platform::Rect &fill, const CViewInfo *view);
    static void DrawPictureBackground(zt::gfx::Canvas &canvas, const CBackground &background,
                                      const CDRect &reference, const CDRect &fill,
                                      const CViewInfo *view);

    // Framed pictures and the style pickers' previews (ZTBoxStylePictures.cpp). Sizes are
    // inches; previews are in device pixels.
    /// The part of `rect` a picture of `size` fills keeping its proportions, placed by the
    /// style's alignment (centred both ways without a style); `rect` itself when the scales
    /// agree or `size` has no area.
    static zt::gfx::RectF GetAspectRatioRect(const CDRect &rect, const CDSize &size,
                                             const CZtImageStyle *style);
    /// The size a picture style asks for: percentages of the base size, or its rectangle.
    static void GetPictureStyleSize(const CZtImageStyle &style, double &width, double &height);
    /// The framed size of `picture` (null: the style's), its size with the shadow, and
    /// where the frame starts inside that.
    static void GetPictureSizes(zt::IZtImage *picture, const CZtImageStyle &style,
                                const CShadowStyle *shadow, CDSize &withShadow, CDSize &framed,
                                CDPoint &offset);
    /// Background, shadow, picture and frame of a picture in `rect`; without a picture the
    /// image manager's default one. `view` and `box` may be null; a rectangle without area
    /// draws nothing. The canvas's state and the view's render layer are put back.
    static void DrawPicture(zt::gfx::Canvas &canvas, CViewInfo *view, const CDRect &rect,
                            zt::IZtImage *picture, const CZtImageStyle &style,
                            const CShadowStyle *shadow, CZTContentBox *box);
    /// The same on a device context, at zoom 1 without a selection.
    static void DrawPicture(zt::gfx::GdiDc &dc, const CDRect &rect, zt::IZtImage *picture,
                            const CZtImageStyle &style, const CShadowStyle *shadow,
                            CZTContentBox *box);
    /// A style picker's sample of `style` in the pixel rectangle `rect`, with room made
    /// inside it for `shadow` (may be null), whose offsets are cut to a share of the sample.
    /// A comment balloon shows as a rectangle; `style` and `shadow` are as they were after.
    static void DrawPreview(zt::gfx::GdiDc &dc, const zt::platform::Rect &rect, CBoxStyle &style,
                            CShadowStyle *shadow);
    /// The sample of a picture style: its background, `picture` (may be null) inside the
    /// frame's lines, and its frame.
    static void DrawPreview(zt::gfx::GdiDc &dc, const zt::platform::Rect &rect,
                            CZtImageStyle &style, zt::IZtImage *picture, CShadowStyle *shadow);

protected:
    static void DrawSolidBackground(zt::gfx::Canvas &canvas, const CBackground &background,
                                    const CDRect &reference, const CDRect &fill,
                                    const CViewInfo *view);
    static void DrawGradientBackground(zt::gfx::Canvas &canvas, const CBackground &background,
                                       const CDRect &reference, const CDRect &fill,
                                       const CViewInfo *view);
    static void DrawTextureBackground(zt::gfx::Canvas &canvas, const CBackground &background,
                                      const CDRect &reference, const CDRect &fill,
                                      const CViewInfo *view);

private:
    bool m_shapeAndShadow = true;
    bool m_fill = true;
    bool m_outlineOnly = false;
    bool m_ignoreBorderWidth = false;
    ZTBoxDrawMode m_drawMode = zbdmBackgroundAndBorder;
    IElementHost *m_chart = nullptr;
    CZTContentBox *m_ownerBox = nullptr;
    double m_borderWidth = 0.0;
    double m_extLineWidth = 0.0;
    double m_innerLineWidth = 0.0;
    int m_outerLineKind = 0;
    int m_innerLineKind = 0;
    bool m_fillPage = false;
    bool m_solidShadow = false;
};

} // namespace kvx

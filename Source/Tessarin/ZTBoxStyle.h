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
class GdiDc;
} // namespace zt::gfx

namespace kvx {

class CTessarin;
class CViewInfo;
class CZTBox;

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
    CZTBoxStyle(const CBoxStyle &box, const CShadowStyle &shadow, CTessarin *chart);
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
    CTessarin *GetChart() const { return m_chart; }
    CZTBox *GetOwnerBox() const { return m_ownerBox; }
    void SetOwnerBox(CZTBox *box) { m_ownerBox = box; }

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
    CTessarin *m_chart = nullptr;
    CZTBox *m_ownerBox = nullptr;
    double m_borderWidth = 0.0;
    double m_extLineWidth = 0.0;
    double m_innerLineWidth = 0.0;
    int m_outerLineKind = 0;
    int m_innerLineKind = 0;
    bool m_fillPage = false;
    bool m_solidShadow = false;
};

} // namespace kvx

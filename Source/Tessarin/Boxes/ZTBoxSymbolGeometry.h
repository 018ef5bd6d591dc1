#pragma once

// CZTBoxSymbolGeometry: where a box's symbols, drill arrows and drill labels lie, handed out
// by the box (CZTBox::SymbolGeometry) to its painting and hit answers, the chart's hit tests,
// its index and its extents. The symbol row holds a box's symbols (CZTBox::ESymbolType);
// each keeps its pixel size on screen at any zoom. Inches in the chart's absolute
// coordinates, or logical units when asked. It keeps nothing but the box.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Gdi/Geometry.h"

namespace kvx {

class CChartStyle;
class CViewInfo;
class CZTBox;

class CZTBoxSymbolGeometry
{
public:
    explicit CZTBoxSymbolGeometry(const CZTBox &box)
        : m_box(box)
    {}

    /// The layout rectangle grown on the side of each drill arrow the box shows by the
    /// larger of the drill label height and the arrow's room across that side (length in
    /// orientations 0 and 3, width in 1 and 2). The shadow's growth joins when the box
    /// style is built from the box.
    CDRect GetDrillGrownRect() const;
    /// Whether the box has a symbol row; `byArea` counts a dot-report box only while its list
    /// has no height (ZTBoxDotReport.cpp).
    bool IsControlString(bool byArea) const;
    /// Whether a symbol of `type` is shown by the pass: the chart shows symbols, the box has
    /// one of that type, and the zoom is at least 0.5 or the box at least 20 by 20 pixels.
    bool IsSymbolRectVisible(const CViewInfo *view, int type) const;
    /// The rectangle of the first (or `second`) line of the label beside the drill arrow;
    /// empty without a chart, without a label, or for a second line the mode does not have.
    CDRect GetDrillLabelRect(bool up, const CViewInfo *view, const CChartStyle &style,
                             bool second) const;
    /// The drill arrow's rectangle: outside the edge the arrow takes for external styles,
    /// the drill symbol's rectangle for internal ones.
    CDRect GetDrillRect(bool up, const CViewInfo *view) const;
    /// The symbol's size in pixels at the pass's zoom: 9 by 9 (the dotted-report symbol 13
    /// by 9) scaled, rounded and made odd.
    static zt::platform::Size GetSymbolPixelSize(const CViewInfo *view, int type);
    /// The bottom-right corner of a symbol of `type`.
    CDPoint GetSymbolPoint(bool logical, int type, const CViewInfo *view) const;
    /// The symbol's rectangle, keeping its pixel size on screen at any zoom (a zoom of 0
    /// counts as 1).
    CDRect GetSymbolRect(const CViewInfo *view, int type) const;
    /// Whether the box shows a symbol of `type`.
    bool HasSymbol(int type) const;
    /// Drill arrow styles 3 and 4 are symbols inside the box; all others arrows outside it.
    static bool IsExternalDrill(int arrowStyle) { return arrowStyle != 3 && arrowStyle != 4; }

private:
    const CZTBox &m_box;
};

} // namespace kvx

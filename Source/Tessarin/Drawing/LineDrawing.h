#pragma once

// CLineDrawing: every styled line of a chart (connector segments, aux lines, free lines, page
// lines, line samples) drawn on a canvas from a line style (kind, colour, width, arrow heads)
// and an optional shadow style: up to three passes (shadow, second shadow of raised and sunken
// kinds, the line), shadows as moved pen lines, stepped copies or filled polygons, arrow and
// square caps, the smoothing of m_highQualitySmoothingMode. Lines bound for a DC metafile
// that are dashed, dotted or have arrows go to GDI (CMetafileLines) instead. Coordinates are in
// the canvas's page unit; a NaN or infinite coordinate or width draws nothing. Line kinds are
// the pen-style words of ELineStyle (Corvalin/Styles/BoxStyle.h); kind 5 draws no line.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>
#include <vector>

namespace zt::gfx {
class Canvas;
enum class DashStyle : int;
}

namespace kvx {

class CLineStyle;
class CShadowStyle;
class CViewInfo;

/// What a line call draws: 0 shadow and line, 1 shadow only, 2 line only.
enum ERender : int {
    erShadowAndLine = 0,
    erShadowOnly = 1,
    erLineOnly = 2,
};

class CLineDrawing
{
public:
    /// Dashed draws dash, dotted dot, anything else solid.
    static zt::gfx::DashStyle GetDashStyle(std::int32_t kind);

    /// One straight line with its shadow; the extend flags lengthen the flagged ends by half
    /// the width (where connector segments meet).
    static void DrawLine(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, CDPoint start,
                         CDPoint end, const CLineStyle &style, const CShadowStyle *shadow,
                         ERender mode, bool extendStart = false, bool extendEnd = false);
    /// A polyline with its shadow; `alpha` 255 draws opaque, 1 to 254 translucent with the
    /// 3-1-3-1-1-1 pattern, 0 hatched.
    static void DrawLines(zt::gfx::Canvas *graphics, CViewInfo *viewInfo,
                          const std::vector<CDPoint> &points, const CLineStyle &style,
                          const CShadowStyle *shadow, ERender mode, std::uint8_t alpha = 255);
};

} // namespace kvx

#pragma once

// CZTBoxPainter: how a box draws its parts, handed out by the box (CZTBox::Painter) to its
// rendering: the frame and the comment mark (ZTBoxRender.cpp), the collapse and
// dotted-report symbols (ZTBoxSymbols.cpp), and the drill arrows with their labels
// (ZTBoxDrillArrows.cpp). It keeps nothing but the box.

#include <cstdint>

namespace zt::gfx {
class Canvas;
} // namespace zt::gfx

namespace kvx {

class CShadowStyle;
class CTextStyle;
class CViewInfo;
class CZTBox;
class IElementHost;

class CZTBoxPainter
{
public:
    explicit CZTBoxPainter(CZTBox &box)
        : m_box(box)
    {}

    /// The frame of the box: one solid rectangle for a box too small on screen, else its
    /// style's fill, border, outline and shadow on the border rectangle.
    void DrawBox(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, bool small);
    /// The red corner of a box with a comment, when the pass wants comments.
    void DrawComment(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    /// The expand or collapse symbol in the symbol row: a square with a dash, a cross for a
    /// collapsed box; on screen only, while the chart shows symbols and collapses branches.
    void DrawCollapsedBox(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    /// The dotted report: the list of the other superiors under its header when the box has
    /// a list area, else the dotted-report symbol.
    void DrawDotReportBox(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    /// The drill arrows the box has, each in the chart's arrow style, with their labels;
    /// drawn in print, preview and metafile output only with the chart's drill buttons, on
    /// screen only while the chart shows symbols.
    void DrawDrillArrow(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    /// The label texts of one drill in their rectangles; nothing without a chart or label.
    void DrawDrillLabel(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, bool up);
    /// The complement of a 24-bit colour.
    static std::uint32_t InvertColor(std::uint32_t color) { return ~color & 0xFFFFFFu; }
    /// The chart's text style and text shadow, every member (the defaults without them).
    static void ChartTextStyles(IElementHost *chart, CTextStyle &text, CShadowStyle &shadow);

private:
    /// The colours of the symbols drawn inside the box: its fill when solid (else white), and
    /// its border (the fill's complement when the two are equal).
    void insideColours(std::uint32_t &fill, std::uint32_t &line) const;
    /// Whether a symbol of `type` may be drawn on this output at all.
    bool symbolOutput(const CViewInfo *viewInfo, int type) const;

    CZTBox &m_box;
};

} // namespace kvx

#pragma once

// CChartPainting: how a chart paints itself (Painting/): the canvas placed for the screen, a
// printed or a published page (ChartPaintingGraphics.cpp), the whole chart layer by layer
// with its page, free objects, titles, lines, labels and comments (ChartPainting.cpp), the
// clip round the lines (OverlapMarks.cpp) and the marks drawn on the screen only
// (SelectionMarks.cpp, PageLines.cpp, ViewGrid.cpp). Every chart is drawn in the page unit
// inch. It stands between the chart's printable page and the chart object (CTessarin derives
// from it) and keeps no state of its own beyond the paint epoch (ChartPaintEpoch.h), for which
// the nodes keep what they read to draw: what it draws it asks of the chart.

#include "Tessarin/Pages/ChartPrintElem.h"
#include "Tessarin/Painting/ChartPaintEpoch.h"

#include <cstdint>

namespace zt::gfx {
class Canvas;
class GdiDc;
} // namespace zt::gfx

namespace kvx {

class CSelectionInfo;
class IChartPaintHost;
class CViewInfo;

class CChartPainting : public CChartPrintElem
{
public:
    CChartPainting(const CChartPainting &) = delete;
    CChartPainting &operator=(const CChartPainting &) = delete;

    /// Places the chart (or one printed or published page of it) on `graphics`.
    void InitGraphics(zt::gfx::Canvas &graphics, zt::gfx::GdiDc *dc, CViewInfo *viewInfo) override;
    /// InitGraphics (virtually); answers `graphics`, on which the caller goes on drawing.
    zt::gfx::Canvas *PrepareBufferBitmap(zt::gfx::Canvas &graphics, zt::gfx::GdiDc *dc,
                                         CViewInfo *viewInfo);

    /// The whole chart, layer by layer; lets no exception escape and leaves the canvas's
    /// state and the view information's layer as they were.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;
    /// What the nodes' kept texts are valid for while Render paints; 0 outside it.
    std::uint32_t PaintEpoch() const override { return m_paintEpoch.Current(); }
    /// Page shadow, page background and page border.
    void DrawBackground(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    /// The title, then (unless `titleOnly`) the six header and footer items.
    void DrawHeadersFooters(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, bool titleOnly);
    void DrawFreeObjects(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    void DrawConnectorLabels(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    /// Comments in list order, the first selected one last (on top).
    void DrawComments(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    void DrawAuxLines(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);

    // The clip round the lines (OverlapMarks.cpp); `viewInfo` may be null.
    /// Cuts the line labels without fill out of the clip.
    void ExcludeTransparentLabels(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    /// Cuts the overlapped rectangles out of the clip.
    void ExcludeOverlappedRects(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    /// Paints each overlapped rectangle as a dashed mark of both lines' colours.
    void DrawOverlappedRects(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);

    // View overlays: marks drawn on the screen only, each putting the canvas's state back as
    // it found it.
    /// Whether a COLORREF is bright: red + green + blue above 600.
    static bool IsBrightColor(std::uint32_t color);
    /// The selection mark of one selected element: translucent fills, hatched line marks and
    /// the square handles. `viewInfo` and `element` may be null.
    void DrawSelRect(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, const CSelectionInfo &info,
                     CZTElement *element);
    /// The printable area in chart coordinates (inches).
    CDRect GetPrintArea();
    /// The header, title and footer areas and the page divisions of the print run, dotted.
    void DrawPageLines(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    /// The background grid, through the canvas's device context.
    void DrawGrid(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    /// Whether the project's show-grid setting is on (off without a project).
    bool IsShowGrid() const;
    /// Whether Render draws the grid under the chart; a chart answers false (views that
    /// show a grid draw it themselves through DrawGrid).
    virtual bool IsEnableGrid() { return false; }

protected:
    /// The painting of `chart` (the chart object itself, asked as `painted` for what only its
    /// painting asks).
    CChartPainting(IElementHost &chart, IChartPaintHost &painted,
                   const CDataInterfaceHolder &holder, const CDRect *publishRect)
        : CChartPrintElem(chart, holder, publishRect)
        , m_painted(painted)
    {}
    ~CChartPainting() override = default;

private:
    IChartPaintHost &painted() { return m_painted; }
    const IChartPaintHost &painted() const { return m_painted; }

    IChartPaintHost &m_painted;
    CChartPaintEpoch m_paintEpoch;
};

} // namespace kvx

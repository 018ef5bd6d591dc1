#pragma once

// CViewInfo: one drawing or hit-testing pass over a chart: what it draws on (screen, printer,
// metafile, preview), which render layer, at which zoom, with which selection; and whether
// things are too small to draw at that zoom.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Gdi/Geometry.h"

#include <vector>

namespace kvx {

class CZTSelection;
class CZTView;
class IZTBookView;
class IZTViewFace;

/// What a pass draws: shadows only, connectors, boxes, or connectors and boxes.
enum ZTRenderLayer : int {
    zrlShadows = 0,
    zrlConnectors = 1,
    zrlFreeFormBoxes = 2,
    zrlBoxes = 3,
    zrlLabels = 4,
    zrlConnectorsAndBoxes = 5,
};

/// The print job's page facts a pass is drawn for: the page being printed (from 1) and
/// whether it is drawn for the print preview.
struct CPrintInfo
{
    unsigned m_nCurPage = 1;
    bool m_bPreview = false;
};

class CViewInfo
{
public:
    /// A pass without a view, at `zoom`, with `selection` (or none).
    explicit CViewInfo(double zoom = 1.0, CZTSelection *selection = nullptr);
    /// A pass for `view`: its selection and master-page mode, in pan mode when the view pans,
    /// at its pan zoom then, else at its zoom level; pixel sizes convert through the view.
    explicit CViewInfo(IZTViewFace &view);

    CZTSelection *GetSelection() const { return m_selection; }
    CZTView *GetView() const { return m_view; }
    int GetRenderLayer() const { return m_renderLayer; }
    void SetRenderLayer(int layer) { m_renderLayer = layer; }
    double GetViewZoom() const { return m_zoom; }
    bool IsShadowOnly() const { return m_renderLayer == zrlShadows; }
    bool IsConnectorRender() const
    {
        return m_renderLayer == zrlConnectors || m_renderLayer == zrlConnectorsAndBoxes;
    }
    bool IsBoxRender() const
    {
        return m_renderLayer == zrlBoxes || m_renderLayer == zrlConnectorsAndBoxes;
    }
    bool IsPanMode() const { return m_panMode; }
    /// The pass paints the pan-overview window.
    void SetPanMode(bool on) { m_panMode = on; }
    bool IsDCMetafile() const { return m_dcMetafile; }
    bool IsWMF() const { return m_wmf; }
    bool IsEnableBkGrd() const { return m_enableBackground; }
    bool IsPrinting() const { return m_printing; }
    bool IsPreviewMode() const { return m_preview; }
    bool IsMasterPageOnly() const { return m_masterPageOnly; }
    bool IsFixedLineWidths() const { return m_fixedLineWidths; }
    bool IsScaleMPO() const { return m_scaleMPO; }
    bool IsDrawComments() const { return m_drawComments; }
    bool IsOffscreen() const { return m_offscreen; }
    bool IsMetafileOrPrinting() const { return m_dcMetafile || m_printing; }
    bool IsClipped() const { return m_clipped; }
    bool IsIntermediate() const { return m_intermediate; }
    bool IsPageBackground() const { return m_pageBackground; }
    bool IsPdfPage() const { return m_pdfPage; }
    /// The factor fonts are scaled by; used only when above 1e-6.
    double GetFontFactor() const { return m_fontFactor; }
    CPrintInfo *GetPrintInfo() const { return m_printInfo; }
    void SetPrintInfo(CPrintInfo *info) { m_printInfo = info; }
    const CDRect *GetClipRect() const { return m_hasClipRect ? &m_clipRect : nullptr; }
    void SetClipRect(const CDRect &rect)
    {
        m_clipRect = rect;
        m_hasClipRect = true;
    }
    const CDRect *GetEditRect() const { return m_hasEditRect ? &m_editRect : nullptr; }
    void SetEditRect(const CDRect &rect)
    {
        m_editRect = rect;
        m_hasEditRect = true;
    }
    /// The rectangles cut out of the clip while a metafile is written.
    std::vector<CDRect> &GetExcludedRects() { return m_excludedRects; }
    /// The device rectangles translucent metafile lines already cover (so that crossing
    /// lines do not blend twice).
    std::vector<zt::platform::Rect> &GetCoveredRects() { return m_coveredRects; }

    /// What the view leaves out of the in-place edit rectangle (a ZTEditRenderExclude): 0
    /// without a view.
    int GetEditExclude() const;

    /// The book the pass draws a page of (page numbers of page sources and sub-charts); null
    /// outside a book. A pass made for a view takes the view's book.
    IZTBookView *GetBookView() const { return m_bookView; }
    void SetBookView(IZTBookView *view) { m_bookView = view; }

    // Too small to draw at the pass's zoom (sizes in inches)
    /// Both sides under 0.1 inch on the screen.
    bool IsSmallBox(const CDRect &rect) const;
    /// `a` and `b` under 0.05 inch and either side of `size` too.
    bool IsSmallTextSize(const CDSize &size, double a, double b) const;
    /// A font of `points` under 5 points on the screen.
    bool IsSmallFont(int points) const;
    /// Both spans of the line from `from` to `to` under 0.01 inch.
    bool IsSmallLine(const CDPoint &from, const CDPoint &to) const;
    /// `cx` by `cy` screen pixels in chart inches at the pass's zoom (the selection square
    /// and other sizes that stay the same on the screen at every zoom), through the view when
    /// the pass has one; the last answer is kept for the next call with the same pixels.
    CDSize GetABSSize(int cx, int cy) const;

    // The window's facts the view overlays read: its unit choice (inches, else metric) and
    // its client rectangle in device pixels (none for a pass without a window).
    bool IsInchUnit() const { return m_inchUnit; }
    void SetInchUnit(bool inches) { m_inchUnit = inches; }
    const zt::platform::Rect *GetClientRect() const
    {
        return m_hasClientRect ? &m_clientRect : nullptr;
    }
    void SetClientRect(const zt::platform::Rect &rect)
    {
        m_clientRect = rect;
        m_hasClientRect = true;
    }

    // Set by the drawing code
    bool m_dcMetafile = false;
    bool m_wmf = false;
    bool m_enableBackground = true;
    bool m_printing = false;
    bool m_preview = false;
    bool m_masterPageOnly = false;
    bool m_fixedLineWidths = false;
    bool m_scaleMPO = false;
    bool m_drawComments = true;
    bool m_offscreen = false;
    bool m_clipped = false;        ///< the drawing was clipped to a page or a fit size
    bool m_intermediate = false;   ///< an intermediate box draws its content
    bool m_pageBackground = false; ///< the page background is being drawn
    bool m_pdfPage = false;        ///< a page of a PDF publication
    /// A drawing is rendered into a frame of its own (a master-page object on its page):
    /// backgrounds aligned to the chart span the drawn rectangle instead.
    bool m_embeddedDrawing = false;
    /// A box paints the boxes below it too; cleared by callers that paint boxes one by one.
    bool m_renderChildren = true;
    double m_fontFactor = 0.0;
    /// Which part of an element a hit test found (the margins' edge codes 2, 4, 6, 8).
    int m_hitCode = 0;

private:
    CPrintInfo *m_printInfo = nullptr;
    CDRect m_clipRect;
    CDRect m_editRect;
    bool m_hasClipRect = false;
    bool m_hasEditRect = false;
    std::vector<CDRect> m_excludedRects;
    std::vector<zt::platform::Rect> m_coveredRects;
    CZTSelection *m_selection;
    CZTView *m_view = nullptr;
    IZTViewFace *m_viewFace = nullptr;
    IZTBookView *m_bookView = nullptr;
    int m_renderLayer = zrlBoxes;
    double m_zoom;
    bool m_panMode = false;
    bool m_inchUnit = true;
    zt::platform::Rect m_clientRect{};
    bool m_hasClientRect = false;
    mutable zt::platform::Size m_lastPixelSize{0, 0};
    mutable CDSize m_lastAbsSize;
};

} // namespace kvx

#include "Tessarin/Boxes/ZTBoxPreview.h"

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/Matrix.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxPreviewFit.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Views/ViewInfo.h"

namespace kvx {

namespace box_preview {

/// Keeps the context's state for the length of a preview.
class CDcStateKeeper
{
public:
    explicit CDcStateKeeper(zt::gfx::GdiDc &dc)
        : m_dc(dc)
        , m_level(dc.saveDc())
    {}
    ~CDcStateKeeper() { m_dc.restoreDc(m_level); }
    CDcStateKeeper(const CDcStateKeeper &) = delete;
    CDcStateKeeper &operator=(const CDcStateKeeper &) = delete;

private:
    zt::gfx::GdiDc &m_dc;
    int m_level;
};

constexpr int previewShapesLayer = 0;
constexpr int previewContentLayer = 3;

} // namespace box_preview

CZTBoxPreview::EPreview CZTBoxPreview::DrawPreview(zt::gfx::GdiDc &dc,
                                                   const zt::platform::Rect &area, CZTBox &box)
{
    box_preview::CDcStateKeeper keep(dc);
    zt::gfx::Canvas &canvas = dc.canvas();
    const CDRect drawing = box.GetDrawRect();
    const CZTBoxPreviewFit fit(drawing, canvas.dpiX(), canvas.dpiY(), area);
    if (fit.GetFit() != CZTBoxPreviewFit::EFit::Fitted)
        return EPreview::NothingToDraw;

    CDPoint place = box.GetPosition();
    if (drawing.left < 0.0)
        place.x = -drawing.left;
    if (drawing.top < 0.0)
        place.y = -drawing.top;
    box.SetPosition(place);
    // Moved outside a layout run: the chart's index takes the box again, and its kept layout no
    // longer takes the tree as stamped.
    if (IElementHost *chart = box.GetChart())
        chart->HitTestBoxMoved(box);

    dc.setMapMode(zt::gfx::GdiDc::MmAnisotropic);
    dc.setWindowExt(fit.GetWindowExt());
    dc.setViewportExt(fit.GetViewportExt());
    dc.setViewportOrg(fit.GetViewportOrg());
    const zt::platform::Size window = dc.windowExt();
    const zt::platform::Size viewport = dc.viewportExt();
    const double scaleX = double(viewport.cx) / double(window.cx);
    const double scaleY = double(viewport.cy) / double(window.cy);
    CViewInfo view(scaleX);

    // A graphics on the context draws through the context's mapping: inches scaled by the
    // viewport's share of the window and moved to the viewport origin.
    const int token = canvas.save();
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    const zt::platform::Point origin = fit.GetViewportOrg();
    canvas.setWorldTransform(zt::gfx::Matrix(scaleX, 0.0, 0.0, scaleY,
                                             double(origin.x) / canvas.dpiX(),
                                             double(origin.y) / canvas.dpiY()));
    view.SetRenderLayer(box_preview::previewShapesLayer);
    box.Render(&canvas, &view);
    view.SetRenderLayer(box_preview::previewContentLayer);
    box.Render(&canvas, &view);
    canvas.restore(token);
    return EPreview::Drawn;
}

} // namespace kvx

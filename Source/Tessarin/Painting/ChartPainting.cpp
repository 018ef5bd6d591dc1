// A chart's painting: the chart-level steps (page shadow and background, free objects,
// titles, aux lines, connector labels, comments) and Render, which walks the element tree
// once per render layer so that shadows lie under lines, lines under boxes and labels on top.
// Each walk is noted on the canvas ("layer N ..."), so recordings show the passes in order.

#include "Tessarin/Painting/ChartPainting.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Elements/ChartPaintHost.h"
#include "Tessarin/Elements/ChartViewLink.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTBoxIndex.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ChartLineLabels.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/HitTest/ChartLineOverlaps.h"
#include "Tessarin/HitTest/ChartPaintCull.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/RenderLayerScope.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTViewFace.h"

#include <QtCore/QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kvx {

using zt::gfx::Brush;
using zt::gfx::Canvas;
using zt::gfx::Color;
using zt::gfx::CombineMode;
using zt::gfx::RectF;

namespace {

RectF renderRect(const CDRect &r)
{
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void renderSetLayer(Canvas *graphics, CViewInfo *viewInfo, int layer, const char *what)
{
    viewInfo->SetRenderLayer(layer);
    graphics->note(QStringLiteral("layer %1 %2").arg(layer).arg(QLatin1String(what)));
}

constexpr double renderEps = 1e-6;

/// Whether the band of the page's shadow, `depth` wide along the right and bottom edges of
/// `page` and outside it, can put a pixel where the canvas still draws: a view inside a large
/// chart's page sees none of it, and its fill, the pass's first drawing, would have the
/// canvas's waiting clear written whole before the page's background covers most of it.
bool renderShadowBandShows(const Canvas &graphics, const CDRect &page, double depth)
{
    if (!(depth > 0.0) || !(page.right > page.left) || !(page.bottom > page.top))
        return true;
    const zt::gfx::Matrix device = graphics.deviceTransform();
    const RectF drawn = device.mapRect(graphics.clipBounds());
    // A smoothed edge reaches a pixel or two beyond the band.
    constexpr double edge = 2.0;
    const CDRect strips[] = {
        CDRect(page.right, page.top + depth, page.right + depth, page.bottom + depth),
        CDRect(page.left + depth, page.bottom, page.right + depth, page.bottom + depth)};
    for (const CDRect &strip : strips) {
        const RectF band = device.mapRect(renderRect(strip));
        if (!std::isfinite(band.x) || !std::isfinite(band.y) || !std::isfinite(band.width) ||
            !std::isfinite(band.height))
            return true;
        if (band.x - edge < drawn.x + drawn.width && drawn.x < band.x + band.width + edge &&
            band.y - edge < drawn.y + drawn.height && drawn.y < band.y + band.height + edge)
            return true;
    }
    return false;
}

/// Whether the pass leaves the in-place edit rectangle out: a pass on the screen (not the
/// offscreen picture) for a view that edits in place and excludes the rectangle from all
/// painting, or (`allPainting` false) from the page background at least.
bool renderExcludesEdit(const CViewInfo *viewInfo, bool allPainting)
{
    if (!viewInfo || !viewInfo->GetEditRect() || viewInfo->IsOffscreen() || !viewInfo->GetView())
        return false;
    const int exclude = viewInfo->GetEditExclude();
    return allPainting ? exclude == zreAllPainting : exclude != zreNone;
}

/// The clip a free object's line label needs: a label without a fill of its own is cut out
/// (along its outline unless that is its rectangle), so that the line does not run through
/// its text; in a metafile the cut-out rectangle is noted for the metafile lines. Empties the
/// metafile's excluded rectangles first. Answers the state token to restore, 0 for none.
int renderLabelClip(Canvas *graphics, CViewInfo *viewInfo, IElementHost *chart, CZTFreeObj *object)
{
    const bool metafile = viewInfo && viewInfo->IsDCMetafile();
    if (metafile)
        viewInfo->GetExcludedRects().clear();
    CZTLineLabel *label = object->GetLineLabel();
    if (!label || !label->GetXDrawing())
        return 0;
    const CZTBoxStyle style(label->GetXDrawing(), chart);
    if ((style.m_background.m_type & 0x3F) != bkTransparent)
        return 0;
    const int state = graphics->save();
    const CDRect rect = label->GetExtRect();
    if (style.m_shape == bsRectangle) {
        graphics->setClip(renderRect(rect), CombineMode::Exclude);
    } else {
        zt::gfx::CanvasPath path;
        CZTBoxStyle::GetShapePath(path, style.m_shape, renderRect(rect), zt::gfx::PageUnit::Inch);
        graphics->setClip(path, CombineMode::Exclude);
    }
    if (metafile)
        viewInfo->GetExcludedRects().push_back(rect);
    return state;
}

/// The chart's page style; when it has no fill of its own (and the pass draws more than the
/// master page), the background the chart's design gives the page.
CZTBoxStyle renderPageStyle(IElementHost &chart, const CViewInfo *viewInfo)
{
    CZTBoxStyle style(&chart);
    const bool masterPageOnly = viewInfo && viewInfo->IsMasterPageOnly();
    if (!masterPageOnly && (style.m_background.m_type & 0x3F) == bkTransparent &&
        chart.GetXSubChart()) {
        std::optional<sub_chart_support::CDocumentModeScope> design;
        design.emplace(chart.GetXSubChart()->AsDataUnknown(), sub_chart_support::designMode);
        const CZTBoxStyle designed(&chart);
        design.reset();
        style.m_background = designed.m_background;
    }
    return style;
}

} // namespace

void CChartPainting::Render(Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost &self = chart();
    if (!graphics || !painted().IsValid())
        return;
    painted().Flags().SetShowHiddenLinesFlag();
    const int state = graphics->save();
    m_paintEpoch.Open(self.GetXSubChart(), self.BoxIndex().Changes(),
                      self.Outline().GetLayoutGeneration());
    self.Outline().OpenPaintReading();
    try {
        if (viewInfo && viewInfo->GetClipRect() && !viewInfo->IsPanMode()) {
            graphics->setClip(renderRect(*viewInfo->GetClipRect()), CombineMode::Replace);
            // The view paints the element edited in place over the chart itself.
            if (renderExcludesEdit(viewInfo, true))
                graphics->setClip(renderRect(*viewInfo->GetEditRect()), CombineMode::Exclude);
        }
        if (viewInfo && viewInfo->IsEnableBkGrd())
            DrawBackground(graphics, viewInfo);
        const bool overlays = viewInfo && !viewInfo->IsPreviewMode() && !viewInfo->IsPanMode();
        if (!painted().GetAttributes().m_drawBackgroundOnly) {
            if (overlays && IsEnableGrid())
                DrawGrid(graphics, viewInfo);
            DrawFreeObjects(graphics, viewInfo);
            DrawHeadersFooters(graphics, viewInfo, false);
            if (viewInfo && self.GetRootGroupBox() && !viewInfo->IsMasterPageOnly()) {
                CRenderLayerScope keeper(viewInfo);
                CZTGroupBox *root = self.GetRootGroupBox();
                // With a clip, each walk takes only the nodes the spatial index finds near it.
                CChartPaintCull *cull = nullptr;
                if (viewInfo->GetClipRect() && !viewInfo->IsPanMode() &&
                    viewInfo->m_renderChildren) {
                    if (CChartSpatialIndex *index = painted().HitTestIndex(viewInfo)) {
                        index->MakeSegments();
                        index->Ask(CChartSpatialIndex::iaPaint);
                        cull = &index->PaintCull();
                        if (cull->GetRoot() == root)
                            cull->Select(*index, *viewInfo->GetClipRect());
                        else
                            cull = nullptr;
                    }
                }
                struct SWalk
                {
                    CZTGroupBox *root;
                    CChartPaintCull *cull;
                    void operator()(Canvas *g, CViewInfo *v) const
                    {
                        if (cull)
                            cull->Render(g, v);
                        else
                            root->Render(g, v);
                    }
                } walkTree{root, cull};
                renderSetLayer(graphics, viewInfo, zrlShadows, "tree");
                walkTree(graphics, viewInfo);
                if (self.Flags().HasFreeFormBoxes() || self.LineLabels().HasConnectorLabels() ||
                    !self.Items().GetAuxLineList().IsEmpty()) {
                    viewInfo->GetExcludedRects().clear();
                    int labelState = 0;
                    if (self.LineLabels().HasConnectorLabels() ||
                        self.LineLabels().HasAuxLineLabels()) {
                        labelState = graphics->save();
                        ExcludeTransparentLabels(graphics, viewInfo);
                    }
                    if (painted().LineOverlaps().HasOverlappedRects()) {
                        DrawOverlappedRects(graphics, viewInfo);
                        if (!labelState)
                            labelState = graphics->save();
                        ExcludeOverlappedRects(graphics, viewInfo);
                    }
                    DrawAuxLines(graphics, viewInfo); // their shadows, still on layer 0
                    renderSetLayer(graphics, viewInfo, zrlConnectors, "tree");
                    walkTree(graphics, viewInfo);
                    DrawAuxLines(graphics, viewInfo);
                    if (labelState)
                        graphics->restore(labelState);
                    if (self.LineLabels().HasAuxLineLabels()) {
                        renderSetLayer(graphics, viewInfo, zrlLabels, "aux lines");
                        DrawAuxLines(graphics, viewInfo);
                        renderSetLayer(graphics, viewInfo, zrlConnectors, "after labels");
                    }
                    if (self.LineLabels().HasConnectorLabels())
                        DrawConnectorLabels(graphics, viewInfo);
                    renderSetLayer(graphics, viewInfo, zrlFreeFormBoxes, "tree");
                    walkTree(graphics, viewInfo);
                    renderSetLayer(graphics, viewInfo, zrlBoxes, "tree");
                    walkTree(graphics, viewInfo);
                } else {
                    renderSetLayer(graphics, viewInfo, zrlConnectorsAndBoxes, "tree");
                    walkTree(graphics, viewInfo);
                }
                const CDRect highlight = painted().ViewLink().GetHighlightRect();
                if (std::fabs(highlight.left) + std::fabs(highlight.top) +
                        std::fabs(highlight.right) + std::fabs(highlight.bottom) >=
                    1e-6)
                    graphics->fillRectangle(Brush::solid(Color::fromArgb(80, 0, 255, 0)),
                                            renderRect(highlight));
            }
            DrawComments(graphics, viewInfo);
            if (viewInfo && viewInfo->GetSelection())
                viewInfo->GetSelection()->Render(graphics, viewInfo, this);
            if (overlays)
                DrawPageLines(graphics, viewInfo);
        }
    } catch (...) {
        // A failure ends this painting; the state is put back all the same.
    }
    self.Outline().ClosePaintReading();
    m_paintEpoch.Close();
    graphics->restore(state);
}

void CChartPainting::DrawBackground(Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost &self = chart();
    if (!graphics || !self.GetXSubChart())
        return;
    const bool raised = viewInfo && !viewInfo->IsPageBackground();
    if (raised)
        viewInfo->m_pageBackground = true;
    const CDRect background = self.Geometry().GetBackgroundRect(false);
    CZTBoxStyle style = renderPageStyle(self, viewInfo);
    // The page background stays out of an in-place edit rectangle.
    int editState = 0;
    if (renderExcludesEdit(viewInfo, false)) {
        editState = graphics->save();
        graphics->setClip(renderRect(*viewInfo->GetEditRect()), CombineMode::Exclude);
    }
    // A band of width d along the right and bottom edges, outside the page, left out where
    // it cannot show (see renderShadowBandShows).
    const double d = std::min(background.Width(), background.Height()) / 100.0;
    if (viewInfo && painted().GetAttributes().m_needShadow && !viewInfo->IsPrinting() &&
        !viewInfo->IsPanMode() && !viewInfo->IsDCMetafile() &&
        renderShadowBandShows(*graphics, background, d)) {
        const int state = graphics->save();
        graphics->setClip(renderRect(background), CombineMode::Exclude);
        RectF shadow = renderRect(background);
        shadow.x += d;
        shadow.y += d;
        graphics->fillRectangle(Brush::solid(Color::fromArgb(255, 64, 64, 64)), shadow);
        graphics->restore(state);
    }
    if (painted().GetAttributes().m_backgroundRender) {
        // Without a border and without a shadow; a page style without a fill paints white.
        style.SetDrawMode(zbdmBackgroundOnly);
        const std::int32_t shadowKind = style.CShadowStyle::m_style;
        style.CShadowStyle::m_style = ssNone;
        style.Draw(*graphics, viewInfo, background, false, false);
        style.CShadowStyle::m_style = shadowKind;
    }
    if (painted().GetAttributes().m_borderRender && style.m_borderStyle != brNone) {
        const double grow = self.FreeObjectHost().Geometry().GetBorderWidth();
        CDRect border(0.0, 0.0, self.FreeObjectHost().Geometry().GetSize().cx,
                      self.FreeObjectHost().Geometry().GetSize().cy);
        border.InflateRect(grow, grow);
        if (viewInfo) {
            // The border's shadow alone first, then the border over it.
            CRenderLayerScope keeper(viewInfo);
            viewInfo->SetRenderLayer(zrlShadows);
            style.Draw(*graphics, viewInfo, border, false, true);
        }
        style.SetDrawMode(zbdmBorderOnly);
        style.Draw(*graphics, viewInfo, border, true, false);
    }
    if (editState)
        graphics->restore(editState);
    if (raised)
        viewInfo->m_pageBackground = false;
}

void CChartPainting::DrawHeadersFooters(Canvas *graphics, CViewInfo *viewInfo, bool titleOnly)
{
    IElementHost &self = chart();
    if (!self.GetXSubChart())
        return;
    self.Items().GetTitle(sttTitle)->Render(graphics, viewInfo);
    if (titleOnly)
        return;
    for (int index = 0; index < 6; ++index)
        painted().Items().GetHeader(index)->Render(graphics, viewInfo);
}

void CChartPainting::DrawFreeObjects(Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost &self = chart();
    const bool masterPageOnly = viewInfo && viewInfo->IsMasterPageOnly();
    if (!self.FreeObjectHost().GetAttributes().m_removeMPO) {
        int state = 0;
        if (!GetFreeMPObjList().IsEmpty()) {
            state = graphics->save();
            graphics->setClip(renderRect(self.FreeObjectHost().Geometry().GetChartRect(false)),
                              CombineMode::Intersect);
        }
        const double scale = GetUniformMPOScale();
        if (IsUniformMPO() && !GetLayoutMPMode() && scale > renderEps &&
            std::fabs(scale - 1.0) > renderEps) {
            // The master page at its one common scale, anchored where the page is.
            if (!state)
                state = graphics->save();
            const double pageScale = graphics->pageScale();
            const double dx = graphics->worldTransform().dx();
            const double dy = graphics->worldTransform().dy();
            graphics->prependTranslation(dx / scale - dx, dy / scale - dy);
            graphics->setPageScale(scale * pageScale);
            if (viewInfo)
                viewInfo->m_scaleMPO = true;
        }
        for (CZTFreeObj *object : GetFreeMPObjList()) {
            if (!object || !object->GetXDrawing())
                continue;
            const int label = renderLabelClip(graphics, viewInfo, &self, object);
            object->Render(graphics, viewInfo);
            if (label)
                graphics->restore(label);
        }
        if (viewInfo) {
            CRenderLayerScope keeper(viewInfo);
            viewInfo->SetRenderLayer(zrlLabels);
            for (CZTFreeObj *object : GetFreeMPObjList())
                if (object && object->GetLineLabel() && object->GetXDrawing())
                    object->Render(graphics, viewInfo);
        }
        if (viewInfo)
            viewInfo->m_scaleMPO = false;
        if (state)
            graphics->restore(state);
    }
    if (masterPageOnly)
        return;
    for (CZTFreeObj *object : self.Items().GetFreeObjList()) {
        if (!object || object->GetType() == zteComment || !object->GetXDrawing())
            continue;
        const int label = renderLabelClip(graphics, viewInfo, &self, object);
        object->Render(graphics, viewInfo);
        if (label)
            graphics->restore(label);
    }
    if (viewInfo) {
        CRenderLayerScope keeper(viewInfo);
        viewInfo->SetRenderLayer(zrlLabels);
        for (CZTFreeObj *object : self.Items().GetFreeObjList())
            if (object && object->GetType() != zteComment && object->GetLineLabel() &&
                object->GetXDrawing())
                object->Render(graphics, viewInfo);
    }
}

void CChartPainting::DrawConnectorLabels(Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost &self = chart();
    if (viewInfo && viewInfo->IsMasterPageOnly())
        return;
    for (CZTLineLabel *label : self.LineLabels().GetLineLabelList())
        if (label)
            label->Render(graphics, viewInfo);
}

void CChartPainting::DrawAuxLines(Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost &self = chart();
    graphics->note(QStringLiteral("aux lines on layer %1")
                       .arg(viewInfo ? viewInfo->GetRenderLayer() : int(zrlBoxes)));
    for (CZTAuxLine *line : self.Items().GetAuxLineList())
        if (line)
            line->Render(graphics, viewInfo);
}

void CChartPainting::DrawComments(Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost &self = chart();
    if (viewInfo && viewInfo->IsMasterPageOnly())
        return;
    CZTElement *selected = nullptr;
    std::vector<CZTElement *> comments;
    CZTSelection *selection = viewInfo ? viewInfo->GetSelection() : nullptr;
    for (CZTFreeObj *object : self.Items().GetFreeObjList()) {
        if (!object || object->GetType() != zteComment)
            continue;
        if (!selected && object->IsSelect(selection))
            selected = object;
        else
            comments.push_back(object);
    }
    if (selected)
        comments.push_back(selected); // the selected comment lies on top
    for (CZTElement *comment : comments)
        comment->Render(graphics, viewInfo);
}

} // namespace kvx

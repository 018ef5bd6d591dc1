// Painting the nodes of a chart's tree by render layer: each node paints itself before its
// children and the frame of its group after them, the tree walked without recursion so that
// charts of any depth are safe. A box paints its frame, then what it shows on it.

#include "Tessarin/Boxes/ZTBox.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"
#include "Tessarin/Boxes/ZTBoxPaintKeep.h"
#include "Tessarin/Boxes/ZTBoxPainter.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Services/ChartStopRequest.h"
#include "Tessarin/Services/HLinkFactoryHolder.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"

#include <memory>
#include <vector>

namespace kvx {

namespace {

/// The comment mark's side in inches, and its colour.
constexpr double commentMark = 0.1;
constexpr std::uint32_t commentRed = 0x0000FF; // a colour reference: red in the low byte

zt::gfx::RectF renderRectF(const CDRect &rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

/// The link fields of `info` (and of its sub-boxes) record their addresses as links over
/// the rectangles they show.
void renderFieldLinks(CZTBox &box, CZTBoxLayoutInfo *info, IElementHost &chart,
                      zt::gfx::Canvas *graphics, CHLinkFactoryHolder &factory)
{
    if (!info)
        return;
    for (CZTBoxElement *element : info->GetElementList()) {
        if (!element)
            continue;
        if (element->GetType() == zteSubBox) {
            renderFieldLinks(box, static_cast<CZTSubBox *>(element)->GetSubBoxLayoutInfo(), chart,
                             graphics, factory);
            continue;
        }
        if (element->GetType() != zteField)
            continue;
        auto *field = static_cast<CZTField *>(element);
        if (!field->IsLinkField())
            continue;
        const CDRect rect = box.GetFieldRect(field);
        if (!rect.IsEmpty())
            factory.AddFieldLink(graphics, field->GetXField(), chart.GetPFDRect(graphics, rect));
    }
}

} // namespace

CZTBoxPainter CZTBox::Painter()
{
    return CZTBoxPainter(*this);
}

void CZTGroupBox::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics)
        return;
    // Each frame: a node whose children are being painted and the next child to enter.
    struct Frame
    {
        CZTGroupBox *node;
        CZTGroupBoxList::POSITION next;
    };
    std::vector<Frame> open;
    auto enter = [&](CZTGroupBox *node) {
        node->renderOwn(graphics, viewInfo);
        if (node->rendersChildren(viewInfo))
            open.push_back({node, node->m_children.GetHeadPosition()});
        else
            node->renderClose(graphics, viewInfo);
    };
    enter(this);
    while (!open.empty()) {
        Frame &top = open.back();
        if (top.next) {
            CZTGroupBox *child = top.node->m_children.GetNext(top.next);
            // A drawing asked to stop enters no more boxes: the walk only closes those open.
            if (child && !CChartStopRequest::IsStopRequested())
                enter(child);
            continue;
        }
        CZTGroupBox *done = top.node;
        open.pop_back();
        done->renderClose(graphics, viewInfo);
    }
}

void CZTGroupBox::renderOwn(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    renderConnector(graphics, viewInfo);
}

void CZTGroupBox::renderConnector(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    // The lines to the children: their shadows, then the lines, in the connector pass.
    if (viewInfo && viewInfo->IsConnectorRender() && m_connector.SegmentCount() > 0)
        m_connector.RenderSegments(graphics, viewInfo);
}

bool CZTGroupBox::rendersChildren(const CViewInfo *) const
{
    return true;
}

void CZTGroupBox::renderClose(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (viewInfo)
        drawGroupBorder(graphics, viewInfo);
}

void CZTGroupBox::drawGroupBorder(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (m_groupBorder == 0 || !graphics->isVisible(renderRectF(m_groupRect)))
        return;
    CZTBoxStyle style(this, true);
    style.SetShapeAndShadow(true);
    style.SetOutlineOnly(true);
    style.Draw(*graphics, viewInfo, m_groupRect, true, false);
}

bool CZTBox::rendersChildren(const CViewInfo *viewInfo) const
{
    return viewInfo && viewInfo->m_renderChildren && !IsCollapsed();
}

void CZTBox::renderClose(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (viewInfo && viewInfo->IsBoxRender())
        drawGroupBorder(graphics, viewInfo);
}

void CZTBox::renderOwn(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    renderConnector(graphics, viewInfo);
    if (!GetRecord() || (viewInfo && viewInfo->GetRenderLayer() == zrlConnectors))
        return;
    // A pass over part of a large chart meets most boxes outside it: what is out of sight
    // (and shows no attach points) is left before its layer and visibility are asked.
    // The overview shows the whole chart a few pixels a box: its box's own rectangle stands
    // for the shadow and drill arrows around it (whose style each box would be asked for).
    const CDRect drawRect = viewInfo && viewInfo->IsPanMode() ? GetRect(false) : GetDrawRect();
    const bool visible = graphics->isVisible(renderRectF(drawRect));
    if (!visible && !IsEdgeHighlight())
        return;
    bool paint = true;
    if (viewInfo) {
        switch (viewInfo->GetRenderLayer()) {
        case zrlFreeFormBoxes: paint = IsFreeFormOrChild(); break;
        case zrlBoxes: paint = !IsFreeFormOrChild(); break;
        default: break;
        }
    }
    if (!paint || IsHiddenBox())
        return;
    if (visible) {
        // Every colour of an intermediate box is drawn dimmed while the flag is set.
        if (viewInfo)
            viewInfo->m_intermediate = IsIntermediate();
        const bool small = viewInfo && viewInfo->IsSmallBox(GetRect(false));
        Painter().DrawBox(graphics, viewInfo, small);
        const bool content =
            viewInfo && !viewInfo->IsShadowOnly() && !viewInfo->IsSmallBox(drawRect);
        // The fields and labels, unless the position keeps them off its box.
        // On a metafile the link fields among them record their addresses.
        if (content && shownLayout() && !(GetPositionFlags() & zpfFieldsNotDrawn)) {
            shownLayout()->Render(graphics, viewInfo);
            if (IsLinkFields() && GetChart() && GetChart()->IsEnableGDIComment(viewInfo)) {
                CHLinkFactoryHolder factory;
                renderFieldLinks(*this, shownLayout(), *GetChart(), graphics, factory);
            }
        }
        if (content && HasChilds() && !GetEditMode())
            Painter().DrawCollapsedBox(graphics, viewInfo);
        if (content && !GetEditMode() && IsDotReport())
            Painter().DrawDotReportBox(graphics, viewInfo);
        if (content && (m_downDrill || m_upDrill))
            Painter().DrawDrillArrow(graphics, viewInfo);
        if (content && HasComment() && GetChart() && GetChart()->Settings().IsShowSymbols())
            Painter().DrawComment(graphics, viewInfo);
        if (viewInfo)
            viewInfo->m_intermediate = false;
    }
    // The attach points of an aux line being drawn to this box, over everything it painted.
    if (IsEdgeHighlight())
        CZTBoxEdges(*this).DrawEdgeRect(graphics, viewInfo);
}

const CZTBoxStyle &CZTBox::PaintStyle() const
{
    const IElementHost *chart = GetChart();
    return paintKeep().Style(this, chart ? chart->PageState().PaintEpoch() : 0);
}

void CZTBoxPainter::DrawBox(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, bool small)
{
    const bool metafile = viewInfo && viewInfo->IsMetafileOrPrinting();
    const bool shadowPass = viewInfo && viewInfo->IsShadowOnly();
    if (shadowPass && small && !metafile)
        return;
    if (small && !metafile) {
        CBoxStyle own(CBoxStyle::AllMembers);
        m_box.GetBoxStyle(own);
        const bool hasFill = (own.m_members & CBoxStyle::mBackground) &&
                             own.m_background.m_type != bkTransparent;
        CZTBoxStyle(own, m_box.GetChart()).DrawSmallBox(*graphics, m_box.GetRect(false), !hasFill);
        return;
    }
    const CZTBoxStyle &kept = m_box.PaintStyle();
    if (shadowPass && kept.m_style == ssNone)
        return;
    CZTBoxStyle style = kept;
    style.SetShapeAndShadow(m_box.BoxBorder() == 1);
    style.SetFill(m_box.BoxIsFilled());
    style.Draw(*graphics, viewInfo, m_box.GetBorderRect(false), true, false);
}


bool CZTBox::HasComment() const
{
    return PositionComment(GetRecord()) != nullptr;
}

CZTComment *CZTBox::GetComment() const
{
    CDrawing *drawing = PositionComment(GetRecord());
    IElementHost *chart = GetChart();
    return drawing && chart ? chart->Finder().FindComment(drawing) : nullptr;
}

void CZTBoxPainter::DrawComment(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics || !viewInfo || !viewInfo->IsDrawComments() || viewInfo->IsDCMetafile() ||
        viewInfo->IsPanMode())
        return;
    const CDRect inner =
        CZTShape::GetInnerRect(m_box.Rects().GetGeometryStyle(), m_box.GetBorderRect(false));
    graphics->fillPolygon(zt::gfx::Brush::solid(zt::gfx::Color::fromColorRef(commentRed)),
                          {{inner.right - commentMark, inner.top},
                           {inner.right, inner.top},
                           {inner.right, inner.top + commentMark}});
}

} // namespace kvx

// One legend item: the entry's plain text measured against the legend's text width, the room
// its sample's shadow needs, and the drawing of sample and text. Its rectangles are relative
// to the legend's content rectangle and answered in chart coordinates.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/LegendHitTestInfo.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "Tessarin/Views/RenderLayerScope.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTEditorMaker.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

constexpr double legendItemEps = 1e-6;

CDRect legendItemMoved(CDRect rect, const CDPoint &by)
{
    rect.OffsetRect(by);
    return rect;
}

} // namespace

CZTLegendItem::CZTLegendItem(CZTLegend *legend, XChDrawingLegendItem *entry, IElementHost *chart)
    : CZTFreeObjBox(legend ? legend->GetXDrawing() : nullptr, chart, false)
    , m_legend(legend)
    , m_entry(entry)
{
    if (legend)
        legend->AddItem(this);
}

XObj *CZTLegendItem::GetXObj()
{
    return m_entry;
}

QString CZTLegendItem::GetEntryText()
{
    if (!m_entry)
        return {};
    XVariant shown;
    m_entry->GetDisplayText(shown);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

void CZTLegendItem::Layout()
{
    CTextStyle style(0);
    CShadowStyle shadow(0);
    if (m_entry) {
        m_entry->GetTextStyle(style);
        m_entry->GetBoxShadowStyle(shadow);
    }
    // The room the sample's shadow takes beside an empty box at the origin.
    CDRect room(0, 0, 0, 0);
    if (m_entry && CChartUnits::GetShadowRect(room, shadow)) {
        room = CDRect(std::min(room.left, 0.0), std::min(room.top, 0.0),
                      std::max(room.right, 0.0), std::max(room.bottom, 0.0));
    } else {
        room = CDRect(0, 0, 0, 0);
    }
    m_shadowRoom = room;

    const QString text = GetEntryText();
    m_textSize = CDSize(0, 0);
    m_lineCount = 1;
    if (!text.isEmpty()) {
        // Plain text, measured against the legend's text width (none while it is unknown).
        int lines = 0;
        m_textSize = CTextDrawing::GetTextSize(text, style,
                                               m_legend ? m_legend->GetTextWidth() : -1.0, &lines);
        m_lineCount = lines > 0 ? lines : 1;
    }
    if (m_textSize.cy < CZTLegend::minTextHeight)
        m_textSize.cy = CZTLegend::minTextHeight;
}

void CZTLegendItem::place(const CDRect &sample, const CDRect &text, const CDRect &draw)
{
    m_sample = sample;
    m_text = text;
    m_draw = draw;
}

CDPoint CZTLegendItem::origin() const
{
    if (!m_legend)
        return CDPoint(0, 0);
    const CDRect inner = m_legend->GetInnerRect();
    return CDPoint(inner.left, inner.top);
}

CDRect CZTLegendItem::GetExtRect()
{
    return legendItemMoved(m_sample, origin());
}

CDRect CZTLegendItem::GetInnerRect()
{
    return legendItemMoved(m_text, origin());
}

CDRect CZTLegendItem::GetTextRect()
{
    return legendItemMoved(m_text, origin());
}

CDRect CZTLegendItem::GetRealTextRect()
{
    return legendItemMoved(m_text, origin());
}

CDRect CZTLegendItem::GetDrawRect()
{
    return legendItemMoved(m_draw, origin());
}

bool CZTLegendItem::GetSelInfo(CSelectionInfo &info)
{
    if (!CZTFreeObjBox::GetSelInfo(info))
        return false;
    info.m_rect = GetDrawRect();
    info.m_kind = 0;
    return true;
}

CElHitTestInfo *CZTLegendItem::CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                                   CViewInfo *viewInfo)
{
    return m_legend ? m_legend->CreateElHitTestInfo(point, type, viewInfo) : nullptr;
}

void CZTLegendItem::SetEditRect(CZTView *view, CDRect rect, bool flag)
{
    if (m_legend)
        m_legend->SetEditLayout(view, rect, flag);
}

CZTElement *CZTLegendItem::GetPrevObject()
{
    if (!m_legend)
        return this;
    const auto &items = m_legend->GetLegendItemList();
    auto at = std::find(items.begin(), items.end(), this);
    if (at == items.end())
        return this;
    return at == items.begin() ? items.back() : *(at - 1);
}

CZTElement *CZTLegendItem::GetNextObject()
{
    if (!m_legend)
        return this;
    const auto &items = m_legend->GetLegendItemList();
    auto at = std::find(items.begin(), items.end(), this);
    if (at == items.end())
        return this;
    return at + 1 == items.end() ? items.front() : *(at + 1);
}

void CZTLegendItem::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics || !m_entry)
        return;
    // A paint that scales master-page objects moves the whole legend, as its frame was moved,
    // and moves it back afterwards.
    CDPoint moved(0, 0);
    IElementHost *chart = GetChart();
    if (m_legend && chart && viewInfo && viewInfo->IsScaleMPO() &&
        chart->PageState().GetUniformMPOScale() > legendItemEps) {
        moved = m_legend->GetUniformedMPOffset(chart->PageState().GetUniformMPOScale());
        m_legend->Offset(moved);
    }
    if (!m_legend || m_legend->IsVisible())
        paint(graphics, viewInfo);
    if (moved.x != 0 || moved.y != 0)
        m_legend->Offset(CDPoint(-moved.x, -moved.y));
}

void CZTLegendItem::paint(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    const CDRect drawn = GetDrawRect();
    if (!graphics->isVisible({drawn.left, drawn.top, drawn.Width(), drawn.Height()}))
        return; // nothing built or measured outside the visible region
    CBoxStyle box(CBoxStyle::AllMembers);
    CShadowStyle shadow(CShadowStyle::AllMembers);
    m_entry->GetBoxStyle(box);
    m_entry->GetBoxShadowStyle(shadow);
    CZTBoxStyle style(box, shadow, GetChart());
    const CDRect sample = GetExtRect();
    {
        CRenderLayerScope layer(viewInfo);
        if (viewInfo) {
            layer.Set(zrlShadows);
            style.Draw(*graphics, viewInfo, sample, true, false);
            layer.Set(zrlBoxes);
        }
        style.Draw(*graphics, viewInfo, sample, true, false);
    }
    const QString text = GetEntryText();
    if (text.isEmpty() || GetEditMode())
        return;
    CTextStyle textStyle(0);
    m_entry->GetTextStyle(textStyle);
    CShadowStyle textShadow(0);
    const bool shadowed = m_entry->GetTextShadowStyle(textShadow);
    const CDRect rect = GetTextRect();
    CTextDrawing::DrawTextW(graphics, viewInfo, text, {rect.left, rect.top, rect.Width(), rect.Height()},
                            textStyle, shadowed ? &textShadow : nullptr, textStyle.m_wordWrap != 0,
                            -1, false);
}

CZTEditor *CZTLegendItem::CreateEditor(CZTView *view)
{
    return CZTEditorMaker::Make(CZTEditorMaker::EEditorKind::LegendItem, this, view);
}

} // namespace kvx

#include "Tessarin/BoxContent/ZTLabel.h"

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTCellTextKeep.h"
#include "Tessarin/Views/ZTEditorMaker.h"

namespace kvx {

namespace {

/// Reads one style class of a layout item into `style`: every value the item has; nothing
/// present when the item has none or no item is given.
template <class Prop, class Style> void readItemStyle(kvxl6::ILSItem *item, Style &style)
{
    XPropAuto<Prop> property(0);
    if (item && item->GetStyle(&property))
        style = static_cast<const Style &>(property);
    else
        style = Style(0);
}

} // namespace

CZTLabel::CZTLabel(CZTContentBox *box, kvxl6::ILSItem *item, CZTBoxLayoutInfo *info)
    : CZTBoxElement(box, item, info)
    , m_order(info ? info->TakeLabelOrder() : 0)
{}

CZTLabel::~CZTLabel() = default;

bool CZTLabel::PtIn(CDPoint point, CViewInfo *view)
{
    (void)view;
    const CDRect rect = GetDrawRect();
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top &&
           point.y <= rect.bottom;
}

bool CZTLabel::InRect(CDRect rect, CViewInfo *view)
{
    (void)view;
    const CDRect own = GetDrawRect();
    return own.left >= rect.left && own.right <= rect.right && own.top >= rect.top &&
           own.bottom <= rect.bottom;
}

CDRect CZTLabel::GetDrawRect()
{
    return {m_origin.x, m_origin.y, m_origin.x + m_size.cx, m_origin.y + m_size.cy};
}

bool CZTLabel::GetEditRect(CDRect &rect)
{
    // In the chart's coordinates: the label's place in its cell moved by the cell's origin.
    CZTContentBox *box = GetContentBox();
    rect = box ? box->GetFieldRect(this) : CZTLabel::GetDrawRect();
    return true;
}

void CZTLabel::SetItemRect(const CDRect &rect)
{
    m_origin = CDPoint(rect.left, rect.top);
    m_size = CDSize(rect.right - rect.left, rect.bottom - rect.top);
    m_textSize = CDSize(m_size.cx - (m_shadowTrail.cx - m_shadowLead.cx),
                        m_size.cy - (m_shadowTrail.cy - m_shadowLead.cy));
    m_textOrigin = CDPoint(m_origin.x - m_shadowLead.cx, m_origin.y - m_shadowLead.cy);
}

void CZTLabel::SetItemHeight(double height)
{
    m_size.cy = height;
    m_textSize.cy = height - (m_shadowTrail.cy - m_shadowLead.cy);
}

void CZTLabel::ExtendHorSize(double dx)
{
    m_size.cx += dx;
    m_textSize.cx += dx;
}

kvxl6::ILSItem *CZTLabel::GetEditElemLSItem()
{
    CZTBoxLayoutInfo *info = GetBoxLayoutInfo();
    return GetEditMode() && info ? info->GetEditItem() : nullptr;
}

void CZTLabel::SetEditItem(kvxl6::ILSItem *item)
{
    if (CZTBoxLayoutInfo *info = GetBoxLayoutInfo())
        info->SetEditItem(item);
}

void CZTLabel::GetTextStyle(CTextStyle &style)
{
    kvxl6::ILSItem *edited = GetEditElemLSItem();
    readItemStyle<CTextStyleProp>(edited ? edited : GetLSItem6(), style);
}

void CZTLabel::GetTextShadow(CShadowStyle &style)
{
    kvxl6::ILSItem *edited = GetEditElemLSItem();
    readItemStyle<CTextShadowProp>(edited ? edited : GetLSItem6(), style);
}

void CZTLabel::SetDrawInfo(const CDPoint &cellOrigin, const CDPoint &drawOrigin,
                           const CDSize &cellSize)
{
    m_cellOrigin = cellOrigin;
    m_drawOrigin = drawOrigin;
    m_cellSize = cellSize;
}

CZTEditor *CZTLabel::CreateEditor(CZTView *view)
{
    return CZTEditorMaker::Make(CZTEditorMaker::EEditorKind::Field, this, view);
}

} // namespace kvx

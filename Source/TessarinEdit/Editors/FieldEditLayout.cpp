#include "TessarinEdit/Editors/FieldEditLayout.h"

#include "Corvalin/LayoutPrep/BoxLayoutPrep.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/ZTAdjacentEdges.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"

namespace kvx {

CFieldEditLayout::CFieldEditLayout() = default;

CFieldEditLayout::~CFieldEditLayout() = default;

bool CFieldEditLayout::Make(CZTLabel *label, CZTBox *box)
{
    m_layout.Release();
    m_item.Release();
    m_position = nullptr;
    CZTBoxLayoutInfo *info = box ? box->GetBoxLayoutInfo() : nullptr;
    kvxl6::ILSItem *item = label ? label->GetLSItem6() : nullptr;
    if (!info || !item)
        return false;
    auto *cell = dynamic_cast<kvxl6::ILSCell *>(item->GetParent());
    if (!cell)
        return false;
    int row = 0, column = 0;
    kvxl6::ILSBoxLayout *shown = cell->GetPosition(&row, &column);
    if (!shown)
        return false;
    // A cell of a sub-box's nested layout: the sub-box is an item of a cell of the top layout
    // (one level only; a layout nested deeper is not edited).
    int outerRow = 0, outerColumn = 0, outerIndex = -1;
    if (kvxl6::ILSInfo *parent = shown->GetParent()) {
        auto *outerCell = dynamic_cast<kvxl6::ILSCell *>(parent);
        kvxl6::ILSBoxLayout *top =
            outerCell ? outerCell->GetPosition(&outerRow, &outerColumn) : nullptr;
        if (!top || top->GetParent())
            return false;
        outerIndex = shown->GetIndexInCell();
    }
    // A record box of a multi-record box shows its head box's layout. A layout that
    // conditional formatting made for the box is no layout of the position's.
    CZTBox *holder = box;
    if (box->IsMRBInnerBox())
        if (CZTBox *head = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox())
            holder = head;
    auto *position = dynamic_cast<CPosition *>(holder->GetRecord());
    if (!position || kvxutils::IsL6CondForm(position))
        return false;
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    if (!position->GetProp(&style, false) || !(style.m_members & CL6PosStyle::mBoxLayout) ||
        !style.m_boxLayout)
        return false;
    // The whole layout is copied, a sub-box with its nested layout too (the plain copy; the
    // layout's Clone refuses a layout that holds a sub-box, which is edited in place here).
    kvxl6::ILSBoxLayout *copy = nullptr;
    if (!style.m_boxLayout->CloneSimple(&copy) || !copy)
        return false;
    m_layout.Attach(copy);
    kvxl6::ILSBoxLayout *searched = copy;
    XPtr<kvxl6::ILSItem> subBox;
    if (outerIndex >= 0) {
        kvxl6::ILSItem *placed = nullptr;
        if (kvxutils::ApproximateItmPlc(&placed, outerColumn, outerRow, outerIndex, copy,
                                        position) &&
            placed)
            subBox.Attach(placed);
        searched = subBox ? dynamic_cast<kvxl6::ILSBoxLayout *>(subBox.Get()) : nullptr;
    }
    kvxl6::ILSItem *found = nullptr;
    if (!searched ||
        !kvxutils::ApproximateItmPlc(&found, column, row, item->GetIndexInCell(), searched,
                                     position) ||
        !found) {
        m_layout.Release();
        return false;
    }
    m_item.Attach(found);
    m_position = position;
    return true;
}

bool CFieldEditLayout::GetBackground(CBackground &fill) const
{
    CBoxStyle style(CBoxStyle::mBackground);
    if (!m_item || !m_item->GetFill(style) || !(style.m_members & CBoxStyle::mBackground))
        return false;
    fill = style.m_background;
    return true;
}

bool CFieldEditLayout::SetBackground(const CBackground &fill)
{
    if (!m_item)
        return false;
    CBoxStyle style(CBoxStyle::mBackground);
    style.m_background = fill;
    return m_item->SetFill(style);
}

bool CFieldEditLayout::SetBackgroundOf(CZTLabel *label, const CBackground &fill)
{
    kvxl6::ILSItem *item = label ? label->GetLSItem6() : nullptr;
    auto *cell = item ? dynamic_cast<kvxl6::ILSCell *>(item->GetParent()) : nullptr;
    if (!m_layout || !m_position || !cell)
        return false;
    int row = 0, column = 0;
    kvxl6::ILSBoxLayout *shown = cell->GetPosition(&row, &column);
    if (!shown || shown->GetParent())
        return false;
    kvxl6::ILSItem *found = nullptr;
    if (!kvxutils::ApproximateItmPlc(&found, column, row, item->GetIndexInCell(), m_layout.Get(),
                                     m_position) ||
        !found)
        return false;
    XPtr<kvxl6::ILSItem> held;
    held.Attach(found);
    CBoxStyle style(CBoxStyle::mBackground);
    style.m_background = fill;
    return held->SetFill(style);
}

bool CFieldEditLayout::GetSetBorder(CBoxStyle &style, int edge, bool get)
{
    if (!m_item)
        return false;
    if (get) {
        m_item->GetBorder(edge, style);
        return true;
    }
    // A new border takes the colour of the borders the cell already has.
    CBoxStyle border(style);
    for (int side = 1; side <= 4; ++side) {
        CBoxStyle existing(CBoxStyle::AllMembers);
        if (m_item->GetBorder(side, existing) && existing.m_borderStyle != 0 &&
            existing.m_borderColor != noColor) {
            border.m_borderColor = existing.m_borderColor;
            break;
        }
    }
    m_item->SetBorder(edge, border);
    setAdjacentEdge(m_item.Get(), edge);
    return true;
}

void CFieldEditLayout::SetLabelLooks(const CTextStyle *style, const CShadowStyle *shadow)
{
    if (!m_item || m_item->GetType() != -1) // a free item: a label
        return;
    if (style) {
        XPropAuto<CTextStyleProp> looks(style->m_members);
        looks.CopyMemberValues(*style, style->m_members);
        m_item->SetStyle(&looks);
    }
    if (shadow) {
        XPropAuto<CTextShadowProp> looks(shadow->m_members);
        looks.CopyMemberValues(*shadow, shadow->m_members);
        m_item->SetStyle(&looks);
    }
}

bool CFieldEditLayout::WriteLayout(ITextObjectChangesController *owner)
{
    if (!owner || !m_layout || !m_position)
        return false;
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    style.m_boxLayout = m_layout;
    return owner->ApplyProperty(&style, m_position);
}

} // namespace kvx

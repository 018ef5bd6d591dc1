#include "Tessarin/BoxContent/ZTBoxElement.h"

#include "Smorvale/Model/XBoxLayouts.h"

namespace kvx {

CZTBoxElement::CZTBoxElement(CZTContentBox *box, kvxl6::ILSItem *item, CZTBoxLayoutInfo *info)
    : CZTElement(box ? box->GetChart() : nullptr)
    , m_box(box)
    , m_info(info)
    , m_item(item)
{
    if (m_item)
        m_item->AddRef();
}

CZTBoxElement::~CZTBoxElement()
{
    if (m_item)
        m_item->Release();
}

CDSize CZTBoxElement::GetItemSize(bool &wrapped, double width, ILayoutInfo *request)
{
    (void)width;
    (void)request;
    wrapped = false;
    return {};
}

void CZTBoxElement::SetCellPlace(int row, int column, bool merge, bool first, bool last)
{
    m_row = row;
    m_column = column;
    m_merge = merge;
    m_leftCellField = first;
    m_rightCellField = last;
}

void CZTBoxElement::SetCellBorders(float left, float top, float right, float bottom, bool border,
                                   bool background)
{
    m_leftBorderWidth = left;
    m_topBorderWidth = top;
    m_rightBorderWidth = right;
    m_bottomBorderWidth = bottom;
    m_hasBorder = border;
    m_hasBackground = background;
}

} // namespace kvx

#include "Tessarin/BoxContent/ZTSubBox.h"

#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"

namespace kvx {

CZTSubBox::CZTSubBox(CZTContentBox *box, kvxl6::ILSItem *item, CZTBoxLayoutInfo *info)
    : CZTBoxElement(box, item, info)
    , m_layoutInfo(std::make_unique<CZTSubBoxLayoutInfo>(this))
{}

CZTSubBox::~CZTSubBox() = default;

CDRect CZTSubBox::GetDrawRect()
{
    return {m_origin.x, m_origin.y, m_origin.x + m_size.cx, m_origin.y + m_size.cy};
}

namespace {

/// The origin of the sub-box's cell in its box; (0, 0) without a layout info.
CDPoint subBoxCellOrigin(CZTSubBox &subBox)
{
    CZTContentBox *box = subBox.GetContentBox();
    CZTBoxLayoutInfo *info = subBox.GetBoxLayoutInfo();
    if (!info && box)
        info = box->GetBoxLayoutInfo();
    if (!box || !info)
        return {};
    CDPoint boxPosition, textPosition;
    CDSize boxSize, textSize;
    box->GetBoxAndTextPosition(boxPosition, boxSize, textPosition, textSize);
    return info->GetCellOrigin(&subBox, boxPosition, textPosition, boxSize);
}

} // namespace

bool CZTSubBox::GetEditRect(CDRect &rect)
{
    const CDPoint cell = subBoxCellOrigin(*this);
    const CDPoint at(m_origin.x + cell.x, m_origin.y + cell.y);
    rect = CDRect(at.x, at.y, at.x + m_size.cx, at.y + m_size.cy);
    return true;
}

bool CZTSubBox::GetOwnerRect(CDRect &rect)
{
    const CDPoint cell = subBoxCellOrigin(*this);
    const CDPoint at(m_origin.x + cell.x, m_origin.y + cell.y);
    const CDSize own = m_layoutInfo ? m_layoutInfo->GetSize() : CDSize();
    rect = CDRect(at.x, at.y, at.x + own.cx, at.y + own.cy);
    return true;
}

void CZTSubBox::SetItemRect(const CDRect &rect)
{
    m_origin = CDPoint(rect.left, rect.top);
    m_size = CDSize(rect.right - rect.left, rect.bottom - rect.top);
}

kvxl6::ILSBoxLayout *CZTSubBox::GetLSBoxLayout() const
{
    return dynamic_cast<kvxl6::ILSBoxLayout *>(GetLSItem6());
}

CDPoint CZTSubBox::GetCellOrigin()
{
    CZTContentBox *box = GetContentBox();
    if (!m_cellOriginValid && box && box->GetBoxLayoutInfo()) {
        m_cellOrigin = subBoxCellOrigin(*this);
        m_cellOriginValid = true;
    }
    return m_cellOrigin;
}

} // namespace kvx

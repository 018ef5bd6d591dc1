#include "Tessarin/BoxContent/ZTSubBox.h"

#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/ZTBox.h"

namespace kvx {

CZTSubBox::CZTSubBox(CZTBox *box, kvxl6::ILSItem *item, CZTBoxLayoutInfo *info)
    : CZTBoxElement(box, item, info)
    , m_layoutInfo(std::make_unique<CZTSubBoxLayoutInfo>(this))
{}

CZTSubBox::~CZTSubBox() = default;

CDRect CZTSubBox::GetDrawRect()
{
    return {m_origin.x, m_origin.y, m_origin.x + m_size.cx, m_origin.y + m_size.cy};
}

bool CZTSubBox::GetEditRect(CDRect &rect)
{
    rect = GetDrawRect();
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
    CZTBox *box = GetZTBox();
    CZTBoxLayoutInfo *info = box ? box->GetBoxLayoutInfo() : nullptr;
    if (!m_cellOriginValid && info) {
        // The box's place and where its grid starts: past its top and left margins.
        const CDPoint boxPosition = box->GetPosition();
        const CDRect margins = box->GetDefMargins();
        const CDPoint textPosition(boxPosition.x + margins.left, boxPosition.y + margins.top);
        m_cellOrigin = info->GetCellOrigin(this, boxPosition, textPosition, box->GetAdjustedSize());
        m_cellOriginValid = true;
    }
    return m_cellOrigin;
}

} // namespace kvx

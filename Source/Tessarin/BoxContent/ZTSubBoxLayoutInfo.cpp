#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"

#include "Tessarin/BoxContent/ZTSubBox.h"

namespace kvx {

CZTSubBoxLayoutInfo::CZTSubBoxLayoutInfo(CZTSubBox *subBox)
    : CZTBoxLayoutInfo(subBox ? subBox->GetContentBox() : nullptr)
    , m_subBox(subBox)
{}

short CZTSubBoxLayoutInfo::TakeLabelOrder()
{
    CZTBoxLayoutInfo *holder = m_subBox ? m_subBox->GetBoxLayoutInfo() : nullptr;
    return holder && holder != this ? holder->TakeLabelOrder() : CZTBoxLayoutInfo::TakeLabelOrder();
}

CDPoint CZTSubBoxLayoutInfo::GetCellOrigin(const CZTBoxElement *element, const CDPoint &,
                                           const CDPoint &, const CDSize &)
{
    const CDPoint cell = m_subBox ? m_subBox->GetCellOrigin() : CDPoint();
    const CDPoint inside = GetCellOriginFromZero(element);
    return {cell.x + inside.x, cell.y + inside.y};
}

} // namespace kvx

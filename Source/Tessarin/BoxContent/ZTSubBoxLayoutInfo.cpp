#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"

#include "Tessarin/BoxContent/ZTSubBox.h"

namespace kvx {

CZTSubBoxLayoutInfo::CZTSubBoxLayoutInfo(CZTSubBox *subBox)
    : CZTBoxLayoutInfo(subBox ? subBox->GetZTBox() : nullptr)
    , m_subBox(subBox)
{}

short CZTSubBoxLayoutInfo::TakeLabelOrder()
{
    CZTBoxLayoutInfo *holder = m_subBox ? m_subBox->GetBoxLayoutInfo() : nullptr;
    return holder && holder != this ? holder->TakeLabelOrder() : CZTBoxLayoutInfo::TakeLabelOrder();
}

} // namespace kvx

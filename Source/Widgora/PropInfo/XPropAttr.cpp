#include "Widgora/PropInfo/XPropAttr.h"

#include "Smorvale/Model/XProperty.h"
#include "Widgora/PropInfo/XPropCtgr.h"

namespace kvx {

bool CXPropAttr::getChildRows(int &firstRow, int &lastRow) const
{
    firstRow = -1;
    lastRow = -1;
    return false;
}

bool CXPropAttr::onStoreCtl()
{
    if (isDisabled())
        return false;
    doInclude();
    doExchange(false);
    return m_pCtgr && m_pCtgr->doSetXProp(*this);
}

CXPropInfo *CXPropAttr::getPropInfo() const
{
    return m_pCtgr ? m_pCtgr->getPropInfo() : nullptr;
}

bool CXPropAttr::setValue(const XProperty &value)
{
    XProperty *property = m_pCtgr ? m_pCtgr->getXProperty() : nullptr;
    if (!isEditable() || !property || m_lPropFlag == 0 ||
        value.GetPropId() != property->GetPropId())
        return false;
    if (!property->CompleteFrom(value, static_cast<std::int32_t>(m_lPropFlag)))
        return false;
    // A typed row takes the new members as its value before it stores them.
    doExchange(true);
    return onStoreCtl();
}

} // namespace kvx

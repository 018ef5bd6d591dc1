#include "Widgora/PropInfo/XPropCtgr.h"

#include "Widgora/PropInfo/XPropInfo.h"

namespace kvx {

CXPropCtgr::CXPropCtgr(XProperty *property)
    : m_property(property)
{
}

CXPropCtgr::~CXPropCtgr() = default;

CXPropCtgr &CXPropCtgr::operator+(CXPropAttr &attr)
{
    if (!m_pPropInfo || &attr == this)
        return *this;
    const int row = m_pPropInfo->addRow(&attr);
    attr.m_pCtgr = this;
    if (m_nFirstRow == -1)
        m_nFirstRow = row;
    m_nLastRow = row;
    return *this;
}

bool CXPropCtgr::getChildRows(int &firstRow, int &lastRow) const
{
    firstRow = m_nFirstRow;
    lastRow = m_nLastRow;
    return m_nFirstRow != -1;
}

EXProperty CXPropCtgr::getKind() const
{
    return m_property ? m_property->GetPropId() : xpNone;
}

} // namespace kvx

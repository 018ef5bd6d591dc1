#include "Widgora/PropInfo/XPropCtgr.h"

#include "Corvalin/Styles/PropCreate.h"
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

void CXPropCtgr::setPassive(bool passive)
{
    m_bPassive = passive;
    if (!passive)
        return;
    // The values of the former selection go (a layout, a picture they hold belongs to a
    // project that may close).
    XPtr<XProperty> fresh;
    if (m_property && XCreateProp(&fresh, m_property->GetPropId()) && fresh)
        m_property->CopyFrom(*fresh);
    if (!m_pPropInfo || m_nFirstRow == -1)
        return;
    for (int row = m_nFirstRow; row <= m_nLastRow; ++row)
        if (CXPropAttr *attr = m_pPropInfo->getRow(row)) {
            attr->setState(stDisabled);
            attr->releaseObjects();
        }
}

void CXPropCtgr::doExchange(bool load)
{
    if (!m_pPropInfo || m_nFirstRow == -1)
        return;
    const XProperty *property = m_property.Get();
    for (int row = m_nFirstRow; row <= m_nLastRow; ++row) {
        CXPropAttr *attr = m_pPropInfo->getRow(row);
        if (!attr)
            continue;
        attr->doExchange(load);
        if (!load || !property)
            continue;
        const auto members = static_cast<std::int32_t>(attr->getPropFlag());
        if ((property->GetApplicableMembers() & members) == 0 ||
            (property->GetActiveMembers() & members) != members)
            attr->setState(stReadOnly);
        else if ((property->GetMembers() & members) == members)
            attr->setState(stEditable);
        else
            attr->setState(stDoubtful);
    }
}

bool CXPropCtgr::doSetXProp(CXPropAttr &attr)
{
    return m_pPropInfo && m_property &&
           m_pPropInfo->doSetXProp(m_property.Get(), attr.getPropFlag());
}

EXProperty CXPropCtgr::getKind() const
{
    return m_property ? m_property->GetPropId() : xpNone;
}

} // namespace kvx

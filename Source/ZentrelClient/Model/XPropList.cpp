#include "ZentrelClient/Model/XPropList.h"

#include "Smorvale/Model/XProperty.h"

namespace kvx {

CXPropList::CXPropList()
    : m_cursor(0)
{
    m_properties.reserve(10);
}

CXPropList::~CXPropList() = default;

void CXPropList::AddTail(XProperty *property)
{
    const bool cursorEmpty = m_cursor >= m_properties.size();
    m_properties.push_back(property);
    if (cursorEmpty)
        m_cursor = m_properties.size(); // an empty cursor stays empty
}

bool CXPropList::xiGetNext(XObj **out)
{
    if (m_cursor >= m_properties.size()) {
        *out = nullptr;
        return false;
    }
    XObj *element = static_cast<XObj *>(m_properties[m_cursor++]);
    if (element)
        element->AddRef();
    *out = element;
    return true;
}

bool CXPropList::xiRestart()
{
    m_cursor = 0;
    return !m_properties.empty();
}

} // namespace kvx

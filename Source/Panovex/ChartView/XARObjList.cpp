#include "Panovex/ChartView/XARObjList.h"

#include <algorithm>

namespace kvx {

CXARObjList::~CXARObjList() = default;

void CXARObjList::Add(XObj *object)
{
    if (object)
        m_objects.emplace_back(object);
}

bool CXARObjList::Contains(const XObj *object) const
{
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [object](const XPtr<XObj> &held) { return held.Get() == object; });
}

bool CXARObjList::xiGetNext(XObj **out)
{
    if (m_position >= m_objects.size()) {
        *out = nullptr;
        return false;
    }
    XObj *object = m_objects[m_position++].Get();
    object->AddRef();
    *out = object;
    return true;
}

bool CXARObjList::xiRestart()
{
    m_position = 0;
    return !m_objects.empty();
}

} // namespace kvx

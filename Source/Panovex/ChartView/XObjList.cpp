#include "Panovex/ChartView/XObjList.h"

#include <algorithm>

namespace kvx::nmZTUI::View {

CXObjList::~CXObjList()
{
    RemoveAll();
}

CXObjList::CXObjList(const CXObjList &other)
    : XObj(other)
    , XIterator(other)
    , CAutoObj(other)
    , m_objects(other.m_objects)
{}

CXObjList &CXObjList::operator=(const CXObjList &other)
{
    m_objects = other.m_objects;
    m_position = 0;
    return *this;
}

void CXObjList::AddHead(XObj *object)
{
    m_objects.insert(m_objects.begin(), object);
}

bool CXObjList::Remove(XObj *object)
{
    const auto from = std::remove(m_objects.begin(), m_objects.end(), object);
    const bool listed = from != m_objects.end();
    m_objects.erase(from, m_objects.end());
    m_position = std::min(m_position, m_objects.size());
    return listed;
}

void CXObjList::RemoveAll()
{
    m_objects.clear();
    m_position = 0;
}

bool CXObjList::xiGetNext(XObj **out)
{
    while (m_position < m_objects.size()) {
        XObj *object = m_objects[m_position++];
        if (!object)
            continue;
        object->AddRef();
        *out = object;
        return true;
    }
    *out = nullptr;
    return false;
}

bool CXObjList::xiRestart()
{
    m_position = 0;
    return !m_objects.empty();
}

} // namespace kvx::nmZTUI::View

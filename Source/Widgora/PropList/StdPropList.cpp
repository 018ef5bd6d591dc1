#include "Widgora/PropList/StdPropList.h"

#include "Smorvale/Model/XProped.h"

namespace kvx {

CStdPropList::CStdPropList(IXPropEvent *event)
    : m_cursor(m_props.begin())
    , m_pEvent(event)
{}

CStdPropList::CStdPropList(const CStdPropList &other)
    : XObj(other)
    , XIterator(other)
    , m_props(other.m_props)
    , m_cursor(m_props.begin())
    , m_pEvent(other.m_pEvent)
    , m_nFlags(other.m_nFlags)
{}

CStdPropList &CStdPropList::operator=(const CStdPropList &other)
{
    if (this != &other) {
        m_props = other.m_props;
        m_cursor = m_props.begin();
        m_pEvent = other.m_pEvent;
        m_nFlags = other.m_nFlags;
    }
    return *this;
}

CStdPropList::~CStdPropList()
{
    Clear();
}

bool CStdPropList::AddProperty(XProperty *property)
{
    if (!property)
        return false;
    auto held = m_props.find(property->GetPropId());
    if (held == m_props.end())
        m_props.emplace(property->GetPropId(), XPtr<XProperty>(property));
    else
        held->second->Intersect(*property);
    return true;
}

void CStdPropList::StoreProperty(XProperty *property)
{
    if (!property)
        return;
    m_props[property->GetPropId()] = XPtr<XProperty>(property);
}

void CStdPropList::StoreDuplicateOf(XProperty *property)
{
    XProperty *duplicate = nullptr;
    if (property && property->Duplicate(&duplicate) && duplicate) {
        StoreProperty(duplicate);
        duplicate->Release();
    } else {
        StoreProperty(property);
    }
}

void CStdPropList::StoreDuplicatesOf(const CStdPropList &other)
{
    for (const auto &entry : other.m_props) {
        XProperty *duplicate = nullptr;
        if (entry.second && entry.second->Duplicate(&duplicate) && duplicate) {
            StoreProperty(duplicate);
            duplicate->Release();
        }
    }
}

void CStdPropList::CompleteFrom(const CStdPropList &other)
{
    for (const auto &[id, property] : other.m_props) {
        auto held = m_props.find(id);
        if (held == m_props.end())
            m_props.emplace(id, property);
        else
            held->second->CompleteFrom(*property, 0);
    }
}

bool CStdPropList::RemoveProperty(EXProperty id)
{
    auto held = m_props.find(id);
    if (held == m_props.end())
        return false;
    if (m_cursor == held)
        ++m_cursor;
    m_props.erase(held);
    return true;
}

XProperty *CStdPropList::Find(EXProperty id) const
{
    auto held = m_props.find(id);
    return held == m_props.end() ? nullptr : held->second.Get();
}

void CStdPropList::Clear()
{
    m_props.clear();
    m_cursor = m_props.begin();
}

bool CStdPropList::ReadFrom(XObj *object, XProperty &property)
{
    auto *proped = object ? dynamic_cast<XProped *>(object) : nullptr;
    if (!proped || !proped->GetProp(false, &property)) {
        property.SetMembers(0);
        return false;
    }
    return true;
}

bool CStdPropList::xiGetNext(XObj **out)
{
    if (!out)
        return false;
    if (m_cursor == m_props.end()) {
        *out = nullptr;
        return false;
    }
    XProperty *property = m_cursor->second.Get();
    ++m_cursor;
    *out = static_cast<XObj *>(property);
    (*out)->AddRef();
    return true;
}

bool CStdPropList::xiRestart()
{
    m_cursor = m_props.begin();
    return m_cursor != m_props.end();
}

} // namespace kvx

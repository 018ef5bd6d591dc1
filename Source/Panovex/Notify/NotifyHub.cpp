#include "Panovex/Notify/NotifyHub.h"

#include <algorithm>

namespace kvx {

bool CNotifyHub::IsListed(INotifyElement *element) const
{
    return element && std::find(m_elements.begin(), m_elements.end(), element) != m_elements.end();
}

bool CNotifyHub::IsQueued(INotifyElement *element) const
{
    return std::any_of(m_queued.begin(), m_queued.end(),
                       [element](const CQueued &queued) { return queued.element == element; });
}

bool CNotifyHub::IsRegistered(INotifyElement *element) const
{
    return element && (IsListed(element) || IsQueued(element));
}

void CNotifyHub::Insert(INotifyElement *element, bool atHead)
{
    if (atHead)
        m_elements.insert(m_elements.begin(), element);
    else
        m_elements.push_back(element);
}

void CNotifyHub::Register(INotifyElement *element, bool atHead)
{
    if (!element || IsRegistered(element))
        return;
    if (IsDelivering())
        m_queued.push_back({element, atHead});
    else
        Insert(element, atHead);
}

void CNotifyHub::Unregister(INotifyElement *element)
{
    if (!element)
        return;
    m_queued.erase(std::remove_if(m_queued.begin(), m_queued.end(),
                                  [element](const CQueued &queued) {
                                      return queued.element == element;
                                  }),
                   m_queued.end());
    const auto found = std::find(m_elements.begin(), m_elements.end(), element);
    if (found == m_elements.end())
        return;
    if (IsDelivering())
        *found = nullptr; // the walks under way keep their places
    else
        m_elements.erase(found);
}

void CNotifyHub::EndDelivery() noexcept
{
    if (--m_depth > 0)
        return;
    m_elements.erase(std::remove(m_elements.begin(), m_elements.end(), nullptr), m_elements.end());
    std::vector<CQueued> queued;
    queued.swap(m_queued);
    for (const CQueued &one : queued)
        if (!IsListed(one.element))
            Insert(one.element, one.atHead);
}

INotifyElement *CNotifyHub::FindPanel(INotifyElement::EPanelKind kind) const
{
    if (kind == INotifyElement::pkNone)
        return nullptr;
    for (INotifyElement *element : m_elements)
        if (element && element->PanelKind() == kind)
            return element;
    return nullptr;
}

std::vector<INotifyElement *> CNotifyHub::Elements() const
{
    std::vector<INotifyElement *> listed;
    for (INotifyElement *element : m_elements)
        if (element)
            listed.push_back(element);
    return listed;
}

void CNotifyHub::Clear(XChartApp *app)
{
    for (INotifyElement *element : m_elements)
        if (element)
            element->ApplicationGone(app);
    for (const CQueued &queued : m_queued)
        queued.element->ApplicationGone(app);
    m_elements.clear();
    m_queued.clear();
}

} // namespace kvx

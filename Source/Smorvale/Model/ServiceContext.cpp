#include "Smorvale/Model/ServiceContext.h"

namespace kvx {

void *CServiceContext::Put(std::type_index key, void *service)
{
    auto found = m_services.find(key);
    void *previous = found == m_services.end() ? nullptr : found->second;
    if (!service) {
        if (found != m_services.end())
            m_services.erase(found);
    } else if (found != m_services.end()) {
        found->second = service;
    } else {
        m_services.emplace(key, service);
    }
    return previous;
}

bool CServiceContext::Take(std::type_index key, void *service)
{
    auto found = m_services.find(key);
    if (found == m_services.end() || !service || found->second != service)
        return false;
    m_services.erase(found);
    return true;
}

void *CServiceContext::Get(std::type_index key) const
{
    auto found = m_services.find(key);
    return found == m_services.end() ? nullptr : found->second;
}

} // namespace kvx

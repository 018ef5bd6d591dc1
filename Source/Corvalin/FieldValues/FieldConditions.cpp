#include "Corvalin/FieldValues/FieldConditions.h"

#include <atomic>

namespace kvx {

namespace field_conditions {
std::atomic<XFieldConditions *> installedService{nullptr};
}

XFieldConditions *FieldConditions()
{
    return field_conditions::installedService.load(std::memory_order_acquire);
}

void SetFieldConditions(XFieldConditions *service)
{
    field_conditions::installedService.store(service, std::memory_order_release);
}

} // namespace kvx

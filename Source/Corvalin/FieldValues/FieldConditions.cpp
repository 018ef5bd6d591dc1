#include "Corvalin/FieldValues/FieldConditions.h"

#include <atomic>

namespace kvx {

namespace field_conditions {

std::atomic<XFieldConditions *> installedService{nullptr};

} // namespace field_conditions

XFieldConditions *FieldConditions()
{
    XFieldConditions *installed =
        field_conditions::installedService.load(std::memory_order_acquire);
    return installed ? installed : &RuleSetConditions();
}

void SetFieldConditions(XFieldConditions *service)
{
    field_conditions::installedService.store(service, std::memory_order_release);
}

} // namespace kvx

#include "Corvalin/FieldValues/FieldConditions.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChClamping.h"

#include <atomic>

namespace kvx {

namespace field_conditions {

std::atomic<XFieldConditions *> installedService{nullptr};

/// The rule set `holder` keeps under `id` into `out`; false and null when it keeps none.
bool ruleSetOf(XObj *holder, int id, XPtr<XObj> *out)
{
    CDataUnknown *data = holder ? holder->AsDataUnknown() : nullptr;
    XPtr<XObj> found;
    if (data && data->FindChild(ciClamping, id, &found) && found &&
        !dynamic_cast<XChClamping *>(found.Get()))
        found.Release();
    if (out)
        *out = found;
    return !found.IsNull();
}

/// The field side of the rule sets: every question goes to the rule set itself, so that
/// fields, field formats and boxes ask their rules through one interface.
class CRuleSetConditions final : public XFieldConditions
{
public:
    int DoConditions(XProperty *property, XChPosition *box, XObj *rules, long level) override
    {
        return kvxconds::DoConditions(property, box, dynamic_cast<XChClamping *>(rules), level);
    }
    bool IsEmpty(XObj *rules) override
    {
        auto *set = dynamic_cast<XChClamping *>(rules);
        return !set || set->HoldsNoRules();
    }
    bool GetChartRules(XObj *chart, XPtr<XObj> *out) override
    {
        CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr;
        return ruleSetOf(chart, data ? data->GetId() : -1, out);
    }
    bool GetFieldRules(XObj *project, int fieldDefId, XPtr<XObj> *out) override
    {
        return ruleSetOf(project, fieldDefId, out);
    }
};

CRuleSetConditions ruleSetConditions;

} // namespace field_conditions

XFieldConditions *FieldConditions()
{
    XFieldConditions *installed =
        field_conditions::installedService.load(std::memory_order_acquire);
    return installed ? installed : &field_conditions::ruleSetConditions;
}

void SetFieldConditions(XFieldConditions *service)
{
    field_conditions::installedService.store(service, std::memory_order_release);
}

} // namespace kvx

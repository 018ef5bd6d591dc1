// The rule sets' answers to the field values and field formats that ask their rules
// (FieldValues/FieldConditions.h).

#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/FieldValues/FieldConditions.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChClamping.h"

#include <typeinfo>

namespace kvx {

namespace rule_set_conditions {

/// `object` as a rule set, or null. The engine's own rule set is recognised by its exact
/// type, so that the question every field look asks costs no run-time cast.
XChClamping *asRuleSet(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    if (data && typeid(*data) == typeid(CClamping))
        return static_cast<CClamping *>(data);
    return dynamic_cast<XChClamping *>(object);
}

/// The rule set `holder` keeps under `id` into `out`; false and null when it keeps none.
bool ruleSetOf(XObj *holder, int id, XPtr<XObj> *out)
{
    CDataUnknown *data = holder ? holder->AsDataUnknown() : nullptr;
    XPtr<XObj> found;
    if (data && data->FindChild(ciClamping, id, &found) && found && !asRuleSet(found.Get()))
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
        return kvxconds::DoConditions(property, box, asRuleSet(rules), level);
    }
    bool IsEmpty(XObj *rules) override
    {
        XChClamping *set = asRuleSet(rules);
        return !set || set->HoldsNoRules();
    }
    bool GetChartRules(XObj *chart, XPtr<XObj> *out) override
    {
        CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr;
        return ruleSetOf(chart, data ? data->GetId() : -1, out);
    }
    bool GetFieldRules(XObj *project, int fieldDefId, XPtr<XObj> *out) override
    {
        // Every read of a field asks this, mostly of projects without rules: the engine's own
        // project answers from its collection, without a reference or the general lookup.
        CDataUnknown *data = project ? project->AsDataUnknown() : nullptr;
        CProjectServices *services = ProjectOf(data);
        if (!services || &services->Root() != data)
            return ruleSetOf(project, fieldDefId, out);
        CDataUnknown *found = services->Fields().FieldRuleSet(fieldDefId);
        XObj *set = found && asRuleSet(static_cast<XObject *>(found))
                        ? static_cast<XObject *>(found)
                        : nullptr;
        if (out)
            *out = XPtr<XObj>(set);
        return set != nullptr;
    }
};


} // namespace rule_set_conditions

XFieldConditions &RuleSetConditions()
{
    static rule_set_conditions::CRuleSetConditions conditions;
    return conditions;
}

} // namespace kvx

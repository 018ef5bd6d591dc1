// Smart fields: a field whose schema carries the smart bit has a rule set of its own, kept by
// the project under the field's id. Switching the bit deletes the field's rule set and, when the
// bit is now on, makes a new one.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XChClamping.h"

namespace kvx {

bool CFieldDef::GetSmartRule(XPtr<XChClamping> *out)
{
    if (out)
        out->Release();
    CDataHolder *project = GetFactory();
    XPtr<XObj> found;
    if (!project || !project->GetRoot() ||
        !project->GetRoot()->FindChild(ciClamping, GetId(), &found) || !found)
        return false;
    auto *rule = dynamic_cast<XChClamping *>(found.Get());
    if (!rule)
        return false;
    if (out)
        *out = XPtr<XChClamping>(rule);
    return true;
}

void CFieldDef::renewSmartRule(bool smart)
{
    CDataFactory *own = factory();
    if (!own)
        return;
    XPtr<XChClamping> rule;
    if (GetSmartRule(&rule))
        own->DeleteObject(rule ? rule->AsDataUnknown() : nullptr);
    // Without a rule-set class in the registry a smart field simply has no rules yet.
    if (!smart || !CDataHolder::FindCreator(ciClamping))
        return;
    XPtr<CDataUnknown> made;
    if (CDataHolder::CreateByClass(own, ciClamping, GetId(), &made) && made)
        own->InsertObject(made.Get());
}

} // namespace kvx

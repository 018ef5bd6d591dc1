// Upkeep the project does on its collections at the end of a batch and while it is emptied.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <vector>

namespace kvx {

bool CProject::isComposite(const XPtr<CDataUnknown> &object)
{
    if (!object || object->GetClassId() != ciProfile)
        return false;
    auto *profile = dynamic_cast<XChProfile *>(object.Get());
    return profile && profile->GetProfileKind() == 3;
}

void CProject::settleRecordFieldOwners()
{
    // A copy: setting a style may reorder or replace definitions.
    const std::vector<XPtr<CDataUnknown>> fieldDefs = m_impl->collections.FieldOrder();
    for (const auto &object : fieldDefs) {
        XChFieldDef *fieldDef = object ? object->AsFieldDef() : nullptr;
        if (!fieldDef || fieldDef->GetKind() != 2)
            continue;
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mOwner);
        style.m_owner = 1;
        object->ReadNotified(&style);
    }
}

} // namespace kvx

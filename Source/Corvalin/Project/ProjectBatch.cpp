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

int CProject::GetFieldDefsOfCategory(int category, XPtr<XIterator> *out)
{
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    int count = 0;
    if (const auto *byId = m_impl->collections.FindMap(ciFieldDef)) {
        for (auto &[id, object] : *byId) {
            XChFieldDef *fieldDef = object ? object->AsFieldDef() : nullptr;
            if (fieldDef && ((fieldDef->TypeWord() >> 8) & 0xFF) == category) {
                list->append(static_cast<XObject *>(object.Get()));
                ++count;
            }
        }
    }
    if (!out)
        return count;
    if (count == 0) {
        out->Release();
        return 0;
    }
    list->xiRestart();
    *out = XPtr<XIterator>(list.Get());
    return count;
}

} // namespace kvx

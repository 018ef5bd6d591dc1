#include "Corvalin/FieldValues/BoxFieldValue.h"

#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChFieldDef.h"

namespace kvx::box_field_value {

CFieldVal *ValueOf(CPosition *box, XChFieldDef *fieldDef)
{
    if (!box || !fieldDef)
        return nullptr;
    const int id = static_cast<int>(fieldDef->GetId());
    XPtr<XObj> found;
    switch (fieldDef->GetKind()) {
    case 1:
    case 2: {
        CRecord *record = box->Record();
        XPtr<XChPerson> person;
        if (!record || !record->GetPerson(&person) || !person)
            return nullptr;
        auto *personData = dynamic_cast<CPerson *>(person.Get());
        if (!personData || !personData->GetFieldValue(id, &found))
            return nullptr;
        break;
    }
    case 3:
        if (!box->FindChild(ciFieldVal, id, &found))
            return nullptr;
        break;
    default:
        return nullptr;
    }
    return dynamic_cast<CFieldVal *>(found.Get());
}

} // namespace kvx::box_field_value

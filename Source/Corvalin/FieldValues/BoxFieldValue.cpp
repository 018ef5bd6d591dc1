#include "Corvalin/FieldValues/BoxFieldValue.h"

#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChRecordBox.h"

namespace kvx::box_field_value {

CFieldVal *ValueOf(XChPosition *box, XChFieldDef *fieldDef)
{
    if (!box || !fieldDef)
        return nullptr;
    const int id = static_cast<int>(fieldDef->GetId());
    XPtr<XObj> found;
    switch (fieldDef->GetKind()) {
    case 1:
    case 2: {
        auto *recordBox = dynamic_cast<XChRecordBox *>(box);
        XPtr<XChRecord> record;
        XPtr<XChPerson> person;
        if (!recordBox || !recordBox->GetRecord(&record) || !record ||
            !record->GetPerson(&person) || !person)
            return nullptr;
        auto *personData = dynamic_cast<CPerson *>(person.Get());
        if (!personData || !personData->GetFieldValue(id, &found))
            return nullptr;
        break;
    }
    case 3: {
        CDataUnknown *boxData = box->AsDataUnknown();
        if (!boxData || !boxData->FindChild(ciFieldVal, id, &found))
            return nullptr;
        break;
    }
    default:
        return nullptr;
    }
    return dynamic_cast<CFieldVal *>(found.Get());
}

} // namespace kvx::box_field_value

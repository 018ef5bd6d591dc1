#include "Corvalin/FieldValues/BoxFieldValue.h"

#include "Corvalin/FieldValues/FieldConditions.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChRecordBox.h"

#include <typeinfo>
#include <utility>

namespace kvx::box_field_value {

namespace {

// The classes a box's value is nearly always found through, recognised by their exact type
// before the run-time cast that would find them too: reading a field of every box should not
// pay three searches of the class tree per box.

/// The person whose values `box` shows; null for none. Reading a field of every box passes
/// no counted reference around, so that the read writes to none of the objects it passes.
XChPerson *personOfBoxForValueRead(XChPosition *box)
{
    if (typeid(*box) == typeid(CPosition)) {
        auto *position = static_cast<CPosition *>(box);
        CRecord *record = position->Record();
        XChPerson *person = record ? record->Person() : nullptr;
        XChPerson *hint = position->PersonHint();
        if (hint && hint == person) {
            // Nearly always the record still shows the person the box took with it. Hiding
            // that the two are equal makes what follows load through the hint, which the box
            // holds, so that the processor goes on while the record is still being checked.
#if defined(__GNUC__)
            asm("" : "+r"(hint));
#endif
            return hint;
        }
        return person;
    }
    auto *recordBox = dynamic_cast<XChRecordBox *>(box);
    XPtr<XChRecord> record;
    XPtr<XChPerson> person;
    if (!recordBox || !recordBox->GetRecord(&record) || !record || !record->GetPerson(&person))
        return nullptr;
    return person.Get(); // the record keeps its person
}

CPerson *personOfValueRead(XChPerson *person)
{
    CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
    return data ? data->AsPerson() : nullptr;
}

CFieldVal *fieldValOfValueRead(CDataUnknown *found)
{
    return found ? found->AsFieldVal() : nullptr;
}

} // namespace

CFieldVal *ValueOf(XChPosition *box, XChFieldDef *fieldDef)
{
    if (!box || !fieldDef)
        return nullptr;
    const int id = static_cast<int>(fieldDef->GetId());
    switch (fieldDef->GetKind()) {
    case 1:
    case 2: {
        XChPerson *person = personOfBoxForValueRead(box);
        CPerson *personData = person ? personOfValueRead(person) : nullptr;
        return personData ? fieldValOfValueRead(personData->ValueForReading(id)) : nullptr;
    }
    case 3: {
        CDataUnknown *boxData = box->AsDataUnknown();
        XPtr<XObj> found;
        if (!boxData || !boxData->FindChild(ciFieldVal, id, &found) || !found)
            return nullptr;
        return fieldValOfValueRead(found->AsDataUnknown());
    }
    default:
        return nullptr;
    }
}

const XVariant *StoredValueOf(XChPosition *box, XChFieldDef *fieldDef, XVariant &scratch)
{
    if (!box || !fieldDef)
        return nullptr;
    const int id = static_cast<int>(fieldDef->GetId());
    switch (fieldDef->GetKind()) {
    case 1:
    case 2: {
        // A person's value kept in its table is read where it is, without an object.
        XChPerson *person = personOfBoxForValueRead(box);
        if (CPerson *personData = person ? personOfValueRead(person) : nullptr)
            return personData->StoredValueForReading(id, scratch);
        break;
    }
    case 3:
        if (auto *own = CPosition::Of(box))
            return own->OwnStoredValue(id, scratch);
        break;
    default:
        break;
    }
    CFieldVal *value = ValueOf(box, fieldDef);
    return value ? &value->StoredValue() : nullptr;
}

const XVariant *KeptValueOf(XChPosition *box, XChFieldDef *fieldDef, XVariant &scratch)
{
    const int kind = box && fieldDef ? fieldDef->GetKind() : 0;
    if (kind != 1 && kind != 2)
        return StoredValueOf(box, fieldDef, scratch);
    XChPerson *person = personOfBoxForValueRead(box);
    CPerson *personData = person ? personOfValueRead(person) : nullptr;
    return personData ? personData->KeptValueForReading(static_cast<int>(fieldDef->GetId()), scratch)
                      : nullptr;
}

bool ShownValueOf(XChPosition *box, XChFieldDef *fieldDef, XVariant &out)
{
    const int kind = box && fieldDef ? fieldDef->GetKind() : 0;
    if (kind == 1 || kind == 2) {
        // Laying out or painting a chart reads every box's values: a value kept in the
        // person's table would otherwise become an object for each, all of them folded back
        // at the close of the next step.
        XChPerson *person = personOfBoxForValueRead(box);
        CPerson *personData = person ? personOfValueRead(person) : nullptr;
        // Only a live person makes objects of its table's values; another reads as before.
        const bool live = personData && (personData->GetState() & dsAttached) &&
                          !(personData->GetState() & dsDeleted);
        CDataHolder *factory = live ? personData->GetFactory() : nullptr;
        XFieldConditions *conditions = factory ? FieldConditions() : nullptr;
        const int id = static_cast<int>(fieldDef->GetId());
        if (factory && (!conditions || !conditions->GetFieldRules(factory->GetRoot(), id, nullptr))) {
            XVariant scratch;
            const XVariant *stored = personData->StoredValueForReading(id, scratch);
            if (stored && !stored->IsEmpty()) {
                // A value read out of the table into the scratch is handed on, not copied.
                if (stored == &scratch)
                    out = std::move(scratch);
                else
                    out = *stored;
                return true;
            }
        }
    }
    CFieldVal *value = ValueOf(box, fieldDef);
    return value && value->GetValue(out);
}

} // namespace kvx::box_field_value

// A person passes a field definition's notices to its value of that field only.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldValues/FieldNotices.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Persons/Person.h"

namespace kvx {

namespace person_field_notices {

/// The kind of a field whose values its persons keep.
constexpr int keptByPersons = 1;

/// The field definition `object` is; null for anything else.
CDataUnknown *fieldDefOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data && data->GetClassId() == ciFieldDef ? data : nullptr;
}

/// The factory a person's values are made and deleted through, outside the replay of undo
/// and redo; null otherwise.
CDataFactory *workingFactory(CDataUnknown &person)
{
    if (model_services::IsReplayingHistory(&person))
        return nullptr;
    return model_services::FactoryOf(&person);
}

} // namespace person_field_notices

void CPerson::OnFieldTypeChanging(XObj *fieldDef, int newType)
{
    field_notices::TypeChanging(*this, fieldDef, newType);
}

void CPerson::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    field_notices::TypeChanged(*this, fieldDef, oldType);
}

void CPerson::OnFieldFlagChanging(XObj *fieldDef)
{
    field_notices::FlagChanging(*this, fieldDef);
}

void CPerson::OnFieldFlagChanged(XObj *fieldDef)
{
    field_notices::FlagChanged(*this, fieldDef);
}

void CPerson::OnFieldKindChanging(XObj *fieldDef, int newKind)
{
    // The field's values are about to be kept by persons: the person makes its value of it
    // (the boxes hand theirs over next).
    namespace pfn = person_field_notices;
    CDataFactory *factory = pfn::workingFactory(*this);
    CDataUnknown *def = pfn::fieldDefOf(fieldDef);
    XPtr<XObj> held;
    if (newKind != pfn::keptByPersons || !factory || !def ||
        FindChild(ciFieldVal, def->GetId(), &held))
        return;
    factory->CreateObject(this, ciFieldVal, def->GetId(), nullptr);
}

void CPerson::OnFieldKindChanged(XObj *fieldDef, int oldKind)
{
    // The field's values were kept by persons: the person lets its value go, the boxes having
    // taken copies of it.
    namespace pfn = person_field_notices;
    CDataFactory *factory = pfn::workingFactory(*this);
    CDataUnknown *def = pfn::fieldDefOf(fieldDef);
    XPtr<XObj> held;
    if (oldKind == pfn::keptByPersons && factory && def &&
        FindChild(ciFieldVal, def->GetId(), &held) && held)
        factory->DeleteObject(held->AsDataUnknown());
}

void CPerson::ApplyValueSubstitutions(int fieldDefId, std::shared_ptr<nsField::Score> substitutions)
{
    field_notices::Substitutions(*this, fieldDefId, substitutions);
}

} // namespace kvx

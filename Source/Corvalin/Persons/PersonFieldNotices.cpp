// A person passes a field definition's notices to its value of that field only.

#include "Corvalin/FieldValues/FieldNotices.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Scenarios/ScenarioNotices.h"

namespace kvx {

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
    CScenarioNotices::PersonOwnerChanging(*this, fieldDef, newKind);
}

void CPerson::OnFieldKindChanged(XObj *fieldDef, int oldKind)
{
    CScenarioNotices::PersonOwnerChanged(*this, fieldDef, oldKind);
}

void CPerson::ApplyValueSubstitutions(int fieldDefId, std::shared_ptr<nsField::Score> substitutions)
{
    field_notices::Substitutions(*this, fieldDefId, substitutions);
}

} // namespace kvx

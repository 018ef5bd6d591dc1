// A box passes a field definition's notices to its field format and value of that field only.

#include "Corvalin/FieldValues/FieldNotices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/ScenarioNotices.h"

namespace kvx {

void CPosition::OnFieldTypeChanging(XObj *fieldDef, int newType)
{
    field_notices::TypeChanging(*this, fieldDef, newType);
}

void CPosition::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    field_notices::TypeChanged(*this, fieldDef, oldType);
}

void CPosition::OnFieldFlagChanging(XObj *fieldDef)
{
    field_notices::FlagChanging(*this, fieldDef);
}

void CPosition::OnFieldFlagChanged(XObj *fieldDef)
{
    field_notices::FlagChanged(*this, fieldDef);
}

void CPosition::ApplyValueSubstitutions(int fieldDefId,
                                        std::shared_ptr<nsField::Score> substitutions)
{
    field_notices::Substitutions(*this, fieldDefId, substitutions);
}

void CPosition::OnObjectCreated(XDataUnknown *subject)
{
    CScenarioNotices::FieldCreated(*this, subject ? subject->AsDataUnknown() : nullptr);
}

void CPosition::OnObjectDeleted(XDataUnknown *subject)
{
    CScenarioNotices::FieldDeleted(*this, subject ? subject->AsDataUnknown() : nullptr);
}

void CPosition::OnFieldKindChanging(XObj *fieldDef, int newKind)
{
    CScenarioNotices::FieldOwnerChanging(*this, fieldDef, newKind);
}

void CPosition::OnFieldKindChanged(XObj *fieldDef, int oldKind)
{
    CScenarioNotices::FieldOwnerChanged(*this, fieldDef, oldKind);
}

} // namespace kvx

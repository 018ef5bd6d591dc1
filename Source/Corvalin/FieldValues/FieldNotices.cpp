#include "Corvalin/FieldValues/FieldNotices.h"

#include "Corvalin/FieldValues/ValueHolders.h"
#include "Corvalin/FieldValues/ValueSubstitutions.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Smorvale/Model/XChFieldDef.h"

namespace kvx::field_notices {

namespace {
/// Calls `fn` on the holder's field format and field value of the field definition with `id`.
template <class Fn> void forFieldParts(CDataUnknown &holder, int id, Fn fn)
{
    for (int classId : {int(ciFieldFmt), int(ciFieldVal)}) {
        XPtr<XObj> part;
        CDataUnknown *data =
            holder.FindChild(classId, id, &part) && part ? part->AsDataUnknown() : nullptr;
        // Some holders answer their one kind of part whatever class is asked for.
        if (data && data->GetClassId() == classId)
            fn(*data);
    }
}

int idOf(XObj *fieldDef)
{
    XChFieldDef *definition = fieldDef ? fieldDef->AsFieldDef() : nullptr;
    return definition ? static_cast<int>(definition->GetId()) : -1;
}
} // namespace

void TypeChanging(CDataUnknown &holder, XObj *fieldDef, int newType)
{
    forFieldParts(holder, idOf(fieldDef),
                  [&](CDataUnknown &part) { part.OnFieldTypeChanging(fieldDef, newType); });
}

void TypeChanged(CDataUnknown &holder, XObj *fieldDef, int oldType)
{
    forFieldParts(holder, idOf(fieldDef),
                  [&](CDataUnknown &part) { part.OnFieldTypeChanged(fieldDef, oldType); });
}

void FlagChanging(CDataUnknown &holder, XObj *fieldDef)
{
    forFieldParts(holder, idOf(fieldDef),
                  [&](CDataUnknown &part) { part.OnFieldFlagChanging(fieldDef); });
}

void FlagChanged(CDataUnknown &holder, XObj *fieldDef)
{
    forFieldParts(holder, idOf(fieldDef),
                  [&](CDataUnknown &part) { part.OnFieldFlagChanged(fieldDef); });
}

void Substitutions(CDataUnknown &holder, int fieldDefId,
                   const std::shared_ptr<nsField::Score> &substitutions)
{
    // A box's value kept in its table becomes an object only when a substitution applies.
    if (substitutions &&
        value_holders::KeepsUnsubstituted(holder.AsBox(), fieldDefId, *substitutions))
        return;
    XPtr<XObj> value;
    CDataUnknown *data = holder.FindChild(ciFieldVal, fieldDefId, &value) && value
                             ? value->AsDataUnknown()
                             : nullptr;
    if (data && data->GetClassId() == ciFieldVal)
        data->ApplyValueSubstitutions(fieldDefId, substitutions);
}

} // namespace kvx::field_notices

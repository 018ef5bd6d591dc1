#include "Corvalin/FieldValues/FieldNotices.h"

#include "Corvalin/FieldValues/ValueSubstitutions.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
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

/// Whether an item of `substitutions` replaces the value the box keeps for the field (later
/// items only replace what an earlier one gave).
bool anySubstitutionOf(const CPosition &box, int fieldDefId, const nsField::Score &substitutions)
{
    XVariant kept;
    if (!box.ReadOwnValue(fieldDefId, kept))
        return false;
    for (int i = 0; i < substitutions.GetItemsCount(); ++i) {
        XVariant old;
        const std::shared_ptr<nsField::ScoreItem> item = substitutions.GetItem(i);
        if (item && item->GetOldVal(old) && old == kept)
            return true;
    }
    return false;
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
    if (auto *box = ExactCast<CPosition>(&holder);
        box && substitutions && box->ValueTable().Has(fieldDefId) &&
        !anySubstitutionOf(*box, fieldDefId, *substitutions))
        return;
    XPtr<XObj> value;
    CDataUnknown *data = holder.FindChild(ciFieldVal, fieldDefId, &value) && value
                             ? value->AsDataUnknown()
                             : nullptr;
    if (data && data->GetClassId() == ciFieldVal)
        data->ApplyValueSubstitutions(fieldDefId, substitutions);
}

} // namespace kvx::field_notices

// A person's values copied from table to table: where nothing is recorded, or where the target
// person was made in the open step and records its whole table once when the step is sealed (a
// copy into another project), a value the source person keeps in its table goes into the target
// person's table, its records applied to a passing value object that is never attached, as they
// would be to the target's own value object, and no object is made for it in the target. The
// source's entry is written straight from its table, as its value object would write it, after
// its field definition is brought along where the copy brings what it refers to (a remap).
// Where the target's field is of the source field's type and holds nothing (every field of a
// person the copy makes), what the passing value would keep of those records is worked out
// straight (CFieldVal::KeptOfTableValue) and filed without the passing value.

#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Copy/CopyPersonValues.h"
#include "Corvalin/Copy/CopyRemap.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/HeldFieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace {

/// The type of the field `fieldDefId` in the project of `person`; -1 when it has none.
int fullCopyFieldTypeOf(CPerson &person, int fieldDefId)
{
    CProjectServices *services = ProjectOf(&person);
    const CFieldDef *fieldDef = services ? services->Fields().FieldDefById(fieldDefId) : nullptr;
    return fieldDef ? (fieldDef->Schema() & 0xff) : -1;
}

} // namespace

bool CFullCopy::copyValueIntoTable(CPerson &person, CDataUnknown &source)
{
    CFieldVal *from = source.AsFieldVal();
    // A field the target keeps already takes the source's records on top: through its object.
    if (!from || from->Link() || !CBoxValueTable::CanKeep(from->StoredValue()))
        return false;
    const long id = targetFieldId(source.GetId());
    if (id < 0)
        return true; // a field the target has no partner for: left out
    return fileThroughPassing(person, int(id), &source, nullptr, 0);
}

bool CFullCopy::WritesTableEntry(CDataUnknown &holder, const CBoxValueTable &table, std::size_t at)
{
    // A copy's version gives no field another type.
    CPerson *person = m_target && !m_intoPassing ? m_target->AsPerson() : nullptr;
    const int id = table.IdAt(at);
    if (!person || !CFieldVal::WritesTableValueAsKept(holder, id, *this))
        return false;
    const long targetId = targetFieldId(id);
    if (targetId < 0)
        return true; // a field the target has no partner for: left out
    // With a remap the value's field definition, which the header of the entry's value object
    // would name, is brought first, so that the passing value is the target field's.
    const CHeldFieldDef fieldDef(&holder, id);
    if (m_remap && fieldDef)
        m_remap->BringReference(fieldDef.Get(), m_target.Get());
    return fileThroughPassing(*person, int(targetId), nullptr, &table, at,
                              fieldDef ? fieldDef.Type() : -1);
}

bool CFullCopy::PassesEmptyField(CDataUnknown &holder, int fieldDefId)
{
    // As OnChild takes the field's stand-in: a target that holds a value of the field takes the
    // stand-in's attributes through it.
    if (!m_target || m_intoPassing)
        return false;
    const long targetId = targetFieldId(fieldDefId);
    if (targetId < 0)
        return true; // a field the target has no partner for: left out
    XPtr<XObj> held;
    if (m_target->FindChild(ciFieldVal, int(targetId), &held) && held)
        return false;
    if (m_remap) {
        if (const CHeldFieldDef fieldDef(&holder, fieldDefId); fieldDef)
            m_remap->BringReference(fieldDef.Get(), m_target.Get());
    }
    return true;
}

bool CFullCopy::fileThroughPassing(CPerson &person, int fieldDefId, CDataUnknown *source,
                                   const CBoxValueTable *table, std::size_t at, int sourceType)
{
    XVariant current;
    if (person.KeepsValueOf(fieldDefId))
        return false;
    // One passing value per field serves the whole copy, nested copies included.
    if (!*m_personValues)
        *m_personValues = std::make_unique<CCopyPersonValues>();
    CCopyPersonValues &values = **m_personValues;
    if (!values.ReadsValueIntoTable(person, fieldDefId, current))
        return false;
    // An entry for a field of the source's type that holds nothing in the target: what the
    // passing value would keep of the entry's records is filed straight, without it.
    if (table && current.IsEmpty() && sourceType >= 0 &&
        fullCopyFieldTypeOf(person, fieldDefId) == sourceType) {
        CBoxValueTable::View entry;
        table->StoredAt(at, entry);
        CFieldVal::KeptOfTableValue(sourceType, entry, current);
        // What the passing value notes as it starts taking the person's value.
        if (CDataFactory *changes = model_services::FactoryOf(&person))
            changes->NoteModelChange();
        return person.FileCopiedValue(fieldDefId, current);
    }
    CFieldVal *passing = values.Begin(person, fieldDefId, current);
    if (!passing)
        return false;
    // The source's records go through the value's own record table, converted for the
    // target's field; its references (the field definition) are brought as before.
    bool filed = false;
    {
        CFullCopy copy(static_cast<XObject *>(passing));
        ShareRemap(copy);
        copy.m_otherProject = m_otherProject;
        copy.m_intoPassing = true;
        if (source) {
            source->WriteFields(copy);
        } else {
            CBoxValueTable::View entry;
            table->StoredAt(at, entry);
            CFieldVal::WriteTableValue(entry, copy);
        }
        filed = !passing->Link() && person.FileCopiedValue(fieldDefId, passing->StoredValue());
    }
    values.End(*passing);
    return filed;
}

} // namespace kvx

// A person's values copied from table to table: where nothing is recorded, a value the source
// person keeps in its table (handed to the copy as an object made for the walk) goes into the
// target person's table, its records applied to a value object that is never attached, as
// they would be to the target's own value object, and no object is made for it.

#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Copy/CopyPersonValues.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

bool CFullCopy::copyValueIntoTable(CPerson &person, CDataUnknown &source)
{
    auto *from = ExactCast<CFieldVal>(&source);
    const int id = source.GetId();
    XVariant current;
    // A field the target keeps already takes the source's records on top: through its object.
    if (!from || from->Link() || !CBoxValueTable::CanKeep(from->StoredValue()) ||
        person.KeepsValueOf(id))
        return false;
    // One passing value per field serves the whole copy, nested copies included.
    if (!*m_personValues)
        *m_personValues = std::make_unique<CCopyPersonValues>();
    CCopyPersonValues &values = **m_personValues;
    if (!values.ReadsValueIntoTable(person, id, current))
        return false;
    CFieldVal *passing = values.Begin(person, id, current);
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
        source.WriteFields(copy);
        filed = !passing->Link() && person.FileReadValue(id, passing->StoredValue());
    }
    values.End(*passing);
    return filed;
}

} // namespace kvx

// A person's values filed by a reader: what the object stream decoded for a value goes into the
// person's table with nothing recorded or reported, as a value object made, attached and filled
// with nothing recorded would have left it, and without that object.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace person_value_reading {

bool isLive(const CDataUnknown &object)
{
    return (object.GetState() & dsAttached) && !(object.GetState() & dsDeleted);
}

} // namespace person_value_reading

bool CPerson::ReadsValueIntoTable(int fieldDefId, XVariant &current)
{
    return ReadsValuesIntoTable() && ReadsFieldIntoTable(fieldDefId, current);
}

bool CPerson::ReadsValuesIntoTable()
{
    if (!person_value_reading::isLive(*this))
        return false;
    // A value made while something is recorded or announced must be that object: its making
    // is part of the step. A new value that the default design gives a link carries that link
    // from its making, which a table entry cannot keep.
    CDataFactory *factory = model_services::FactoryOf(this);
    return factory && factory->IsRecordingOff() && factory->IsQuiet() &&
           !CFieldVal::DesignGivesLink(GetFactory());
}

bool CPerson::ReadsFieldIntoTable(int fieldDefId, XVariant &current) const
{
    if (m_values.ValueOf(fieldDefId))
        return false;
    if (!current.IsEmpty())
        current.Clear();
    // A stream brings a person's values in ascending field id: one above the last entry has
    // none, and needs no search.
    if (!m_table.Empty() && m_table.IdAt(m_table.Size() - 1) >= fieldDefId)
        m_table.Read(fieldDefId, current);
    return true;
}

bool CPerson::FileReadValue(int fieldDefId, const XVariant &value)
{
    if (!CBoxValueTable::CanKeep(value) || !opensReadFiling(fieldDefId) ||
        !m_table.Put(fieldDefId, value))
        return false;
    closeReadFiling(fieldDefId);
    return true;
}

bool CPerson::FileReadText(int fieldDefId, const char16_t *units, std::uint32_t length)
{
    if (!opensReadFiling(fieldDefId) || !m_table.PutText(fieldDefId, units, length))
        return false;
    closeReadFiling(fieldDefId);
    return true;
}

bool CPerson::FileReadText(int fieldDefId, CSharedValueText &text)
{
    if (!opensReadFiling(fieldDefId) || !m_table.PutText(fieldDefId, text))
        return false;
    closeReadFiling(fieldDefId);
    return true;
}

bool CPerson::opensReadFiling(int fieldDefId)
{
    if (!person_value_reading::isLive(*this) || m_values.ValueOf(fieldDefId))
        return false;
    // The first value's block has room for every field: a person's fields come one by one.
    if (m_table.Empty()) {
        if (CProjectServices *project = ProjectOf(this))
            m_table.Reserve(project->Fields().FieldDefsInOrder().size());
    }
    settleTableRecords();
    return true;
}

void CPerson::closeReadFiling(int fieldDefId)
{
    // As a value object filed for the field would: a stand-in handed out is nobody's now.
    if (m_values.HasStandIns())
        releaseStandIn(fieldDefId, nullptr);
}

} // namespace kvx

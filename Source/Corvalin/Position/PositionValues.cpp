// The values of a box's own fields: kept in its table, made into value objects when asked for
// as objects, and folded back when nobody else holds them.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/ValueFolds.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <utility>
#include <vector>

namespace kvx {

namespace position_values {

bool isLive(const CDataUnknown &object)
{
    return (object.GetState() & dsAttached) && !(object.GetState() & dsDeleted);
}

CFieldVal *fieldValueOfBox(CDataUnknown *part)
{
    return part ? part->AsFieldVal() : nullptr;
}

} // namespace position_values

const XVariant *CPosition::OwnStoredValue(int fieldDefId, XVariant &scratch) const
{
    if (CFieldVal *value = position_values::fieldValueOfBox(m_parts.Find(ciFieldVal, fieldDefId)))
        return &value->StoredValue();
    return m_values.Read(fieldDefId, scratch) ? &scratch : nullptr;
}

void CPosition::NoteOwnValues(const std::vector<std::uint8_t> &marks,
                              std::vector<std::uint8_t> &seen)
{
    auto marked = [&marks](int id) {
        return id >= 0 && static_cast<std::size_t>(id) < marks.size() ? marks[std::size_t(id)] : 0;
    };
    for (std::size_t at = 0; at < m_values.Size(); ++at) {
        const int id = m_values.IdAt(at);
        if (marked(id) && m_values.KindAt(at) != xvEmpty)
            seen[std::size_t(id)] = 1;
    }
    m_parts.ForEach(ciFieldVal, [&](CDataUnknown *part) {
        CFieldVal *value = position_values::fieldValueOfBox(part);
        const int id = part ? part->GetId() : -1;
        if (const std::uint8_t mark = marked(id);
            mark && (!value || (mark & 2) || value->StoredValue().GetKind() != xvEmpty))
            seen[std::size_t(id)] = 1;
    });
}

bool CPosition::ReadOwnValue(int fieldDefId, XVariant &out) const
{
    XVariant scratch;
    const XVariant *value = OwnStoredValue(fieldDefId, scratch);
    if (!value)
        return false;
    out = *value;
    return true;
}

bool CPosition::AddEmptyValue(int fieldDefId)
{
    if (!IsRecordBox() || m_parts.Find(ciFieldVal, fieldDefId) || m_values.Has(fieldDefId))
        return false;
    return m_values.Put(fieldDefId, XVariant());
}

bool CPosition::AddValueLike(int fieldDefId, const CPosition &from)
{
    if (!IsRecordBox() || m_parts.Find(ciFieldVal, fieldDefId) || m_values.Has(fieldDefId))
        return false;
    CFieldVal *object = position_values::fieldValueOfBox(from.m_parts.Find(ciFieldVal, fieldDefId));
    if (object && object->Link())
        return false;
    XVariant scratch;
    const XVariant *value = from.OwnStoredValue(fieldDefId, scratch);
    return m_values.Put(fieldDefId, value ? *value : XVariant());
}

bool CPosition::DropOwnValueQuiet(int fieldDefId)
{
    if (m_values.Remove(fieldDefId))
        return true;
    CDataUnknown *object = m_parts.Find(ciFieldVal, fieldDefId);
    return object && m_parts.Remove(object);
}

void CPosition::noteValuesForFold()
{
    CValueFolds::NoteOnce<CPosition, &CPosition::m_foldNoted>(*this);
}

CFieldVal *CPosition::materialiseValue(int fieldDefId)
{
    XVariant value;
    if (!position_values::isLive(*this) || !m_values.Read(fieldDefId, value))
        return nullptr;
    XPtr<CDataUnknown> made;
    if (!CDataHolder::CreateByClass(this, ciFieldVal, fieldDefId, &made))
        return nullptr;
    CFieldVal *object = position_values::fieldValueOfBox(made.Get());
    if (!object)
        return nullptr;
    // Making the object changes nothing in the model: no record, no notice.
    object->TakeTableValue(value, true, IsMarked());
    object->TakeMarkOf(*this); // a value made during a stamped pass is marked as its box is
    m_values.Remove(fieldDefId);
    m_parts.Put(object);
    noteValuesForFold();
    return object;
}

void CPosition::materialiseAllValues()
{
    if (!position_values::isLive(*this))
        return;
    while (!m_values.Empty()) {
        if (!materialiseValue(m_values.IdAt(0)))
            return;
    }
}

CFieldVal *CPosition::transientValue(int fieldDefId, const XVariant &value,
                                     XPtr<CDataUnknown> &held)
{
    if (!CDataHolder::CreateByClass(this, ciFieldVal, fieldDefId, &held))
        return nullptr;
    CFieldVal *object = position_values::fieldValueOfBox(held.Get());
    if (object)
        object->TakeTableValue(value, false, false);
    return object;
}

XPtr<CDataUnknown> CPosition::writingValue(std::size_t at)
{
    XVariant value;
    m_values.ValueAt(at, value);
    XPtr<CDataUnknown> held;
    return transientValue(m_values.IdAt(at), value, held) ? held : XPtr<CDataUnknown>();
}

bool CPosition::StoreOwnValueQuiet(int fieldDefId, int tag, const void *data, int count)
{
    XVariant value;
    CDataFactory *own = factory();
    if (!own || !position_values::isLive(*this) || !m_values.Read(fieldDefId, value))
        return false;
    // Clearing an empty value changes nothing: no value object is made to be told so (a
    // formula over fields without values clears every box's value at each recalculation).
    if (tag == CFieldVal::tagClear && value.GetKind() == xvEmpty)
        return true;
    XPtr<CDataUnknown> held;
    CFieldVal *object = transientValue(fieldDefId, value, held);
    if (!object)
        return false;
    own->SetFieldQuiet(object, tag, data, count);
    if (object->Link() || !CBoxValueTable::CanKeep(object->StoredValue()))
        return false;
    return m_values.Put(fieldDefId, object->StoredValue());
}

bool CPosition::FoldValue(CDataUnknown &value, int otherHolders)
{
    CFieldVal *object = position_values::fieldValueOfBox(&value);
    if (!object || !position_values::isLive(*this) || !IsRecordBox() ||
        m_parts.Find(ciFieldVal, value.GetId()) != &value ||
        value.GetRefCount() > 1 + otherHolders || !object->FitsTable() ||
        !m_values.Put(value.GetId(), object->StoredValue()))
        return false;
    m_parts.Remove(&value);
    return true;
}

int CPosition::FoldValues(XUpdator *stepChanges, bool *heldBack)
{
    m_foldNoted = false;
    if (heldBack)
        *heldBack = false;
    if (!position_values::isLive(*this) || !IsRecordBox())
        return 0;
    // Chosen first: a fold takes the value out of the parts being walked.
    std::vector<std::pair<CFieldVal *, int>> foldable;
    m_parts.ForEach(ciFieldVal, [&foldable, stepChanges, heldBack](CDataUnknown *part) {
        // The box's own reference is the only one: no undo record, no caller holds it.
        CFieldVal *value = position_values::fieldValueOfBox(part);
        if (!value || !value->FitsTable())
            return;
        const int reported =
            stepChanges && stepChanges->GetObjectFlags(static_cast<XDataUnknown *>(part)) ? 1 : 0;
        if (part->GetRefCount() <= 1 + reported)
            foldable.emplace_back(value, reported);
        else if (heldBack)
            *heldBack = true;
    });
    int folded = 0;
    for (const auto &[value, reported] : foldable)
        folded += FoldValue(*value, reported) ? 1 : 0; // the last reference: the object goes
    return folded;
}

} // namespace kvx

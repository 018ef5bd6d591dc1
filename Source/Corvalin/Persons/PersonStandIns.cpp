// A person's empty fields: the stand-ins it hands out for them, their joining the person as
// values, and the empty values the stored form lists for them.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/HeldValuesWalk.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace kvx {

namespace person_stand_ins {

constexpr int personFieldKind = 1;

/// A stand-in the person no longer keeps names no holder any more.
void letGo(CDataUnknown *standIn)
{
    if (CFieldVal *value = standIn ? standIn->AsFieldVal() : nullptr)
        value->LeaveStandInHolder();
}

/// The index of the first of `size` ascending ids (`idAt`) above `written`; `hint`, the answer
/// before the last write, is taken when it still holds (a writer may have changed the ids).
template <class IdAt>
std::size_t firstAbove(std::size_t size, IdAt idAt, int written, std::size_t hint)
{
    auto holds = [&](std::size_t at) {
        return at <= size && (at == 0 || idAt(at - 1) <= written) &&
               (at == size || idAt(at) > written);
    };
    if (holds(hint))
        return hint;
    if (holds(hint + 1))
        return hint + 1;
    std::size_t at = 0;
    while (at < size && idAt(at) <= written)
        ++at;
    return at;
}

} // namespace person_stand_ins

std::size_t XHeldValuesWalk::WritesTableEntries(CDataUnknown &holder, const CBoxValueTable &table,
                                                std::size_t from)
{
    while (from < table.Size() && WritesTableEntry(holder, table, from))
        ++from;
    return from;
}

bool TakesHeldValuesOnly(XAction &action)
{
    const auto *walk = CrossCastOf<const XHeldValuesWalk>(action);
    return walk && walk->TakesHeldValuesOnly();
}

bool CPerson::GetFieldValue(int fieldDefId, XPtr<XObj> *out)
{
    if (QueryNotified(ciFieldVal, fieldDefId, out))
        return true;
    CDataUnknown *standIn = standInFor(fieldDefId);
    if (out)
        *out = XPtr<XObj>(standIn ? static_cast<XObj *>(standIn) : nullptr);
    return standIn != nullptr;
}

CDataUnknown *CPerson::ValueForReading(int fieldDefId)
{
    if (GetState() & dsChildrenNotLoaded)
        notifyAccess(dsChildrenNotLoaded);
    if (CDataUnknown *value = m_values.ValueOf(fieldDefId))
        return value;
    if (CDataUnknown *made = materialiseValue(fieldDefId))
        return made;
    return standInFor(fieldDefId);
}

bool CPerson::isPersonField(int fieldDefId) const
{
    CDataHolder *factory = GetFactory();
    // Asked for every empty field handed out: the engine's project answers uncounted.
    if (CProjectServices *services = factory ? factory->ProjectServices() : nullptr) {
        auto *fieldDef = services->Fields().FieldDefById(fieldDefId);
        return fieldDef && fieldDef->GetKind() == person_stand_ins::personFieldKind;
    }
    XProject *project = factory ? factory->GetProject() : nullptr;
    XChFieldDef *fieldDef = nullptr;
    if (!project || !project->GetFieldDef(fieldDefId, &fieldDef) || !fieldDef)
        return false;
    const bool personField = fieldDef->GetKind() == person_stand_ins::personFieldKind;
    fieldDef->Release();
    return personField;
}

std::vector<int> CPerson::personFieldIds() const
{
    std::vector<int> ids;
    CProjectServices *project = ProjectOf(this);
    if (!project)
        return ids;
    // Asked for every person a writer meets: the project's list as it is, without an iterator.
    for (const XPtr<CDataUnknown> &object : project->Fields().FieldDefsInOrder()) {
        CFieldDef *fieldDef = object->AsFieldDefinition();
        if (fieldDef && fieldDef->GetKind() == person_stand_ins::personFieldKind)
            ids.push_back(fieldDef->CDataTNamed::GetId());
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

XPtr<CDataUnknown> CPerson::makeStandIn(int fieldDefId)
{
    XPtr<CDataUnknown> made;
    if (!CDataHolder::CreateByClass(this, ciFieldVal, fieldDefId, &made) || !made)
        return {};
    if (CFieldVal *value = made->AsFieldVal())
        value->PrepareStandIn();
    return made;
}

CDataUnknown *CPerson::standInFor(int fieldDefId)
{
    if (CDataUnknown *kept = m_values.StandInOf(fieldDefId))
        return kept;
    // A field kept in the table holds something: its value is made, not stood in for.
    if (m_table.Has(fieldDefId))
        return materialiseValue(fieldDefId);
    // A person on its way out, or a field that is no person field, has none.
    if ((GetState() & (dsDeleted | dsFinalized)) || !isPersonField(fieldDefId))
        return nullptr;
    XPtr<CDataUnknown> made = makeStandIn(fieldDefId);
    if (made)
        m_values.KeepStandIn(fieldDefId, made.Get());
    return made.Get();
}

bool CPerson::AdoptStandIn(CDataUnknown *standIn)
{
    if (!standIn || m_values.StandInOf(standIn->GetId()) != standIn ||
        KeepsValueOf(standIn->GetId()))
        return false;
    XPtr<CDataUnknown> held = m_values.TakeStandIn(standIn->GetId());
    CDataHolder *factory = GetFactory();
    return factory && factory->CreateObject(this, ciFieldVal, standIn->GetId(), standIn);
}

void CPerson::releaseStandIns()
{
    for (auto &[id, standIn] : m_values.TakeStandIns())
        person_stand_ins::letGo(standIn.Get());
}

void CPerson::releaseStandIn(int fieldDefId, CDataUnknown *except)
{
    if (XPtr<CDataUnknown> standIn = m_values.TakeStandIn(fieldDefId); standIn.Get() != except)
        person_stand_ins::letGo(standIn.Get());
}

// The stored form lists a value for every person field, an empty one for a field that holds
// nothing, in ascending field id; a value kept in the table is written straight from it where
// the walk takes it so (the object stream's save), else through a value object made for the
// writer. A walk that asks for the values held meets no empty ones; a walk of the
// live objects meets only the value objects, and so does a walk that passes over the values
// made from the table (a mark pass, which counts them marked already).
void CPerson::WriteChildren(XAction &action)
{
    const bool liveWalk = IsLiveObjectWalk(action);
    auto *walk = liveWalk ? nullptr : CrossCastOf<XHeldValuesWalk>(action);
    const bool tableLeftOut = liveWalk || (walk && walk->PassesTableValues());
    const std::vector<int> fieldIds = liveWalk || (walk && walk->TakesHeldValuesOnly())
                                          ? std::vector<int>{}
                                          : personFieldIds();
    auto field = fieldIds.begin();
    auto writeEmptyBelow = [&](int limit) {
        for (; field != fieldIds.end() && *field < limit; ++field) {
            if (KeepsValueOf(*field))
                continue;
            CDataUnknown *kept = m_values.StandInOf(*field);
            if (!kept && walk && walk->PassesEmptyField(*this, *field))
                continue;
            XPtr<CDataUnknown> standIn = kept ? XPtr<CDataUnknown>(kept) : makeStandIn(*field);
            if (standIn)
                action.OnChild(static_cast<XObj *>(standIn.Get()));
        }
    };
    // By index and id, so that a writer that reaches the person again leaves no stale position
    // here: the next entry is the one above the last id written.
    const std::size_t noTable = 0;
    int written = INT_MIN;
    std::size_t at = 0;
    std::size_t entry = 0;
    // Every value in the table and no empty field to list (a whole project's save): the
    // entries go to the walk one after the other while it takes them straight.
    if (walk && !tableLeftOut && m_values.empty() && fieldIds.empty()) {
        entry = walk->WritesTableEntries(*this, m_table, 0);
        if (entry > 0)
            written = m_table.IdAt(entry - 1);
    }
    for (;;) {
        at = person_stand_ins::firstAbove(
            m_values.size(), [this](std::size_t i) { return m_values.IdAt(i); }, written, at);
        entry = person_stand_ins::firstAbove(
            tableLeftOut ? noTable : m_table.Size(),
            [this](std::size_t i) { return m_table.IdAt(i); }, written, entry);
        const bool object = at < m_values.size();
        const bool inTable = !tableLeftOut && entry < m_table.Size();
        if (!object && !inTable)
            break;
        if (object && (!inTable || m_values.IdAt(at) < m_table.IdAt(entry))) {
            written = m_values.IdAt(at);
            writeEmptyBelow(written);
            action.OnChild(static_cast<XObj *>(m_values.ValueAt(at)));
        } else {
            written = m_table.IdAt(entry);
            writeEmptyBelow(written);
            if (walk && walk->WritesTableEntry(*this, m_table, entry))
                continue;
            if (XPtr<CDataUnknown> value = writingValue(entry))
                action.OnChild(static_cast<XObj *>(value.Get()));
        }
    }
    writeEmptyBelow(INT_MAX);
    CDataTNamed::WriteChildren(action);
}

} // namespace kvx

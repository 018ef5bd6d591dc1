// The tracking's object index (which followed model objects each doing's records name) and the
// lookups that read it.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Undo/Doing.h"

#include <algorithm>

namespace kvx {

/// Files every followed object a record names (the records' own objects and the objects they
/// refer to) under the doing being indexed. Only records that hold an old state are visited.
class CTracking::CObjectCollector : public IBufObjEnumer
{
public:
    CObjectCollector(CTracking &tracking, CTrackDoing *doing)
        : m_tracking(tracking)
        , m_doing(doing)
    {}
    std::uint32_t GetMask() override { return drfOld; }
    bool Visit(CDataUnknown **slot, int property, std::uint32_t operation, int) override
    {
        if (!slot)
            return true;
        add(*slot, property, static_cast<int>(operation));
        // A value made for a person names only itself; the person it belongs to is what the
        // change is about (a reject of the person's add must take the change along).
        CDataUnknown *object = *slot;
        if (object && operation == drkLife && property == lcCreated &&
            object->GetClassId() == ciFieldVal) {
            CDataUnknown *holder = object->GetHolder();
            if (holder && holder->GetClassId() == ciPerson)
                add(holder, holderEntryProperty, static_cast<int>(operation));
        }
        return true;
    }

protected:
    void add(CDataUnknown *object, int property, int operation)
    {
        if (!object || !m_tracking.IsTrackedClass(object->GetClassId()))
            return;
        SIndexEntry entry;
        entry.object = XPtr<CDataUnknown>(object);
        entry.property = property;
        entry.operation = operation;
        entry.doing = m_doing;
        m_tracking.m_doingEntries[m_doing].push_back(
            m_tracking.m_index.emplace(object, std::move(entry)));
    }

    CTracking &m_tracking;
    CTrackDoing *m_doing;
};

/// For a removal: records with either state, and for each removed box an entry of the box it
/// hung under, so that the removal depends on changes of that manager too.
class CTracking::CObjectDelCollector final : public CTracking::CObjectCollector
{
public:
    using CObjectCollector::CObjectCollector;
    std::uint32_t GetMask() override { return drfOld | drfNew; }
    bool Visit(CDataUnknown **slot, int property, std::uint32_t operation, int role) override
    {
        CDataUnknown *object = slot ? *slot : nullptr;
        if (object && object->GetClassId() == ciPosition && operation == drkLife) {
            CDataUnknown *holder = object->GetHolder();
            if (holder && holder->GetClassId() == ciPosition)
                add(holder, managerEntryProperty, static_cast<int>(operation));
        }
        return CObjectCollector::Visit(slot, property, operation, role);
    }
};

bool CTracking::IsTrackedClass(int classId) const
{
    if (classId < -64 || classId > -1)
        return false;
    return m_trackedClasses[static_cast<std::size_t>(classId + 64)] != 0;
}

bool CTracking::IndexDoing(CTrackDoing *doing, CDoing *step)
{
    if (!doing)
        return false;
    if (!step)
        return true;
    if (doing->GetKind() & 4) {
        CObjectDelCollector collector(*this, doing);
        CDoing::EnumObjects(step, collector);
    } else {
        CObjectCollector collector(*this, doing);
        CDoing::EnumObjects(step, collector);
    }
    return true;
}

void CTracking::UnindexDoing(CTrackDoing *doing)
{
    // Entries are taken out of the index before their objects are let go: releasing an
    // object may end it, and its end must not find it still listed.
    std::vector<XPtr<CDataUnknown>> released;
    if (!doing) {
        released.reserve(m_index.size());
        for (auto &[object, entry] : m_index)
            released.push_back(std::move(entry.object));
        m_index.clear();
        m_doingEntries.clear();
        return;
    }
    const auto listed = m_doingEntries.find(doing);
    if (listed == m_doingEntries.end())
        return;
    const std::vector<ObjectIndex::iterator> entries = std::move(listed->second);
    m_doingEntries.erase(listed);
    released.reserve(entries.size());
    for (const ObjectIndex::iterator &entry : entries) {
        released.push_back(std::move(entry->second.object));
        m_index.erase(entry);
    }
}

const CTracking::SIndexEntry *CTracking::FindIndexEntry(IHashEnumer &visitor) const
{
    for (const auto &[object, entry] : m_index) {
        if (visitor.OnEntry(entry))
            return &entry;
    }
    return nullptr;
}

const CTracking::SIndexEntry *CTracking::FindObjectEntry(CDataUnknown *object, int property,
                                                         int operation) const
{
    const auto [first, last] = m_index.equal_range(object);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second.property == property && entry->second.operation == operation)
            return &entry->second;
    }
    return nullptr;
}

const std::vector<CTracking::ObjectIndex::iterator> *
CTracking::EntriesOf(const CTrackDoing *doing) const
{
    const auto found = m_doingEntries.find(doing);
    return found != m_doingEntries.end() ? &found->second : nullptr;
}

} // namespace kvx

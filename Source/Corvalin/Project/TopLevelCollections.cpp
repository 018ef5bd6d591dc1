#include "Corvalin/Project/TopLevelCollections.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"

#include <algorithm>
#include <cstdint>

namespace kvx {

namespace {

// The class id that the design map, the drawing defaults, the sub-chart design and the

} // namespace

int CTopLevelCollections::SlotOf(int classId, int id)
{
    switch (classId) {
    case ciTracking:
        return slotTracking;
    case ciIndex:
        return id == -1 ? slotIndex1 : id == -2 ? slotIndex2 : id == -3 ? slotIndex3 : -1;
    case ciDesignMap:
        return id == ciProject ? slotFieldCtgDefaults : id == ciDrawing ? slotDrawingDefaults : -1;
    case ciClampingItem:
        return id == -1 ? slotClampingItem : -1;
    default:
        return -1;
    }
}

bool CTopLevelCollections::IsMapClass(int classId)
{
    return classId == ciCriteria || classId == ciConstant || classId == ciClamping ||
           classId == ciFieldDef || (classId >= -32 && classId <= -19) || classId == 4010;
}

bool CTopLevelCollections::IsListClass(int classId)
{
    switch (classId) {
    case ciAuthor:
    case ciScenario:
    case ciEasyDesign:
    case ciBoxDesign:
    case ciRefGroup:
    case ciProfile:
    case ciReport:
    case ciSummary:
    case ciIndex:
        return true;
    default:
        return false;
    }
}

bool CTopLevelCollections::IsOrderedListClass(int classId)
{
    return classId != ciAuthor && IsListClass(classId);
}

bool CTopLevelCollections::Accept(CDataUnknown *child)
{
    const int classId = child->GetClassId();
    const int id = child->GetId();
    if (classId == ciBoxDesign)
        ++m_boxDesignChanges;
    XPtr<CDataUnknown> held(child);
    if (classId == ciFieldDef) {
        forgetFieldDefs();
        // Two definitions of one id would leave the id map and the field order disagreeing.
        auto &byId = m_maps[ciFieldDef];
        if (byId.count(id))
            return false;
        m_fieldOrder.push_back(held);
        byId[id] = held;
        return true;
    }
    const int slot = SlotOf(classId, id);
    if (slot >= 0) {
        m_slots[slot] = held;
        return true;
    }
    if (classId == ciDesignMap || classId == ciClampingItem)
        return false; // only the built-in ids have a place
    if (IsListClass(classId)) {
        auto &list = m_lists[classId];
        const bool taken = std::any_of(list.begin(), list.end(),
                                       [id](const auto &entry) { return entry->GetId() == id; });
        if (taken)
            return false;
        list.push_back(held);
        return true;
    }
    if (IsMapClass(classId)) {
        m_maps[classId][id] = held;
        return true;
    }
    return false;
}

bool CTopLevelCollections::Take(CDataUnknown *child)
{
    const int classId = child->GetClassId();
    const int id = child->GetId();
    if (classId == ciBoxDesign)
        ++m_boxDesignChanges;
    if (classId == ciFieldDef) {
        forgetFieldDefs();
        auto &byId = m_maps[ciFieldDef];
        auto it = byId.find(id);
        if (it == byId.end() || it->second.Get() != child)
            return false;
        byId.erase(it);
        std::erase_if(m_fieldOrder, [child](const auto &entry) { return entry.Get() == child; });
        return true;
    }
    if (const int slot = SlotOf(classId, id); slot >= 0) {
        if (m_slots[slot].Get() != child)
            return false;
        m_slots[slot].Release();
        return true;
    }
    if (IsListClass(classId)) {
        auto &list = m_lists[classId];
        auto it = std::find_if(list.begin(), list.end(),
                               [child](const auto &entry) { return entry.Get() == child; });
        if (it == list.end())
            return false;
        list.erase(it);
        return true;
    }
    if (IsMapClass(classId)) {
        auto &byId = m_maps[classId];
        auto it = byId.find(id);
        if (it == byId.end() || it->second.Get() != child)
            return false;
        byId.erase(it);
        return true;
    }
    return false;
}

CDataUnknown *CTopLevelCollections::FieldDef(int id) const
{
    FieldDefMemo &memo = m_fieldDefMemo[static_cast<std::uint32_t>(id) % fieldDefMemoSlots];
    if (memo.fieldDef && memo.id == id)
        return memo.fieldDef;
    const ObjectMap *byId = FindMap(ciFieldDef);
    if (!byId)
        return nullptr;
    auto entry = byId->find(id);
    if (entry == byId->end() || !entry->second)
        return nullptr;
    memo = FieldDefMemo{id, entry->second.Get()};
    return memo.fieldDef;
}

CDataUnknown *CTopLevelCollections::Find(int classId, int id) const
{
    if (classId == ciFieldDef)
        return FieldDef(id);
    if (classId == ciTracking)
        return m_slots[slotTracking].Get();
    if (const int slot = SlotOf(classId, id); slot >= 0)
        return m_slots[slot].Get();
    if (IsListClass(classId)) {
        if (const ObjectList *list = FindList(classId)) {
            for (const auto &entry : *list) {
                if (entry->GetId() == id)
                    return entry.Get();
            }
        }
        return nullptr;
    }
    if (IsMapClass(classId)) {
        if (const ObjectMap *byId = FindMap(classId)) {
            auto entry = byId->find(id);
            if (entry != byId->end())
                return entry->second.Get();
        }
    }
    return nullptr;
}

CTopLevelCollections::ObjectList CTopLevelCollections::Children(int classId) const
{
    ObjectList children;
    auto add = [&children](const XPtr<CDataUnknown> &object) {
        if (object)
            children.push_back(object);
    };
    if (classId == ciFieldDef) {
        std::for_each(m_fieldOrder.begin(), m_fieldOrder.end(), add);
    } else if (IsListClass(classId) || IsMapClass(classId)) {
        if (classId == ciIndex) {
            add(m_slots[slotIndex1]);
            add(m_slots[slotIndex2]);
            add(m_slots[slotIndex3]);
        }
        if (const ObjectList *list = FindList(classId))
            std::for_each(list->begin(), list->end(), add);
        if (const ObjectMap *byId = FindMap(classId)) {
            for (const auto &entry : *byId)
                add(entry.second);
        }
    } else if (classId == ciTracking) {
        add(m_slots[slotTracking]);
    } else if (classId == ciDesignMap) {
        add(m_slots[slotFieldCtgDefaults]);
        add(m_slots[slotDrawingDefaults]);
    }
    return children;
}

std::size_t CTopLevelCollections::Count() const
{
    std::size_t count = m_fieldOrder.size();
    for (const auto &slot : m_slots)
        count += slot ? 1 : 0;
    for (const auto &entry : m_lists)
        count += entry.second.size();
    for (const auto &entry : m_maps) {
        if (entry.first != ciFieldDef)
            count += entry.second.size();
    }
    return count;
}

CTopLevelCollections::ObjectList CTopLevelCollections::TakeAll()
{
    forgetFieldDefs();
    ++m_boxDesignChanges;
    ObjectList taken;
    for (auto &slot : m_slots) {
        if (slot)
            taken.push_back(std::move(slot));
        slot.Release();
    }
    for (auto &[classId, objects] : m_lists) {
        for (auto &object : objects)
            taken.push_back(object);
    }
    m_lists.clear();
    for (auto &[classId, objects] : m_maps) {
        if (classId == ciFieldDef)
            continue; // in field order below
        for (auto &entry : objects)
            taken.push_back(entry.second);
    }
    m_maps.clear();
    for (auto &fieldDef : m_fieldOrder)
        taken.push_back(fieldDef);
    m_fieldOrder.clear();
    // An emptied project works in no hierarchy; the reference must not keep one alive.
    SetCurrent(nullptr, nullptr);
    return taken;
}

void CTopLevelCollections::SetCurrent(CDataUnknown *hierarchy, const XVariant *place)
{
    m_currentHierarchy = XPtr<CDataUnknown>(hierarchy);
    if (hierarchy && place)
        m_currentPlace = *place;
    else
        m_currentPlace.Clear();
}

CTopLevelCollections::ObjectList &CTopLevelCollections::List(int classId)
{
    if (classId == ciBoxDesign)
        ++m_boxDesignChanges; // what the caller does with the list is not known here
    return m_lists[classId];
}

const CTopLevelCollections::ObjectList *CTopLevelCollections::FindList(int classId) const
{
    auto it = m_lists.find(classId);
    return it == m_lists.end() ? nullptr : &it->second;
}

const CTopLevelCollections::ObjectMap *CTopLevelCollections::FindMap(int classId) const
{
    auto it = m_maps.find(classId);
    return it == m_maps.end() ? nullptr : &it->second;
}

CTopLevelCollections::ObjectList
CTopLevelCollections::FieldEventRecipients(bool fieldDefs, bool groupsAndReports) const
{
    ObjectList recipients;
    auto addList = [this, &recipients](int classId) {
        if (const auto *it = FindList(classId))
            recipients.insert(recipients.end(), it->begin(), it->end());
    };
    if (fieldDefs)
        recipients.insert(recipients.end(), m_fieldOrder.begin(), m_fieldOrder.end());
    addList(ciBoxDesign);
    if (groupsAndReports)
        addList(ciRefGroup);
    addList(ciProfile);
    if (groupsAndReports)
        addList(ciReport);
    for (int slot : {int(slotIndex2), int(slotIndex3), int(slotIndex1)}) {
        if (m_slots[slot])
            recipients.push_back(m_slots[slot]);
    }
    addList(ciIndex);
    addList(ciSummary);
    addList(ciScenario);
    return recipients;
}

} // namespace kvx

#include "Corvalin/Project/DefaultsStore.h"

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/TopLevelCollections.h"
#include "Smorvale/Model/XChDesignMap.h"
#include "Smorvale/Model/XCommand.h"

namespace kvx {

int CDefaultsStore::CategoryOf(int fieldTypeCode)
{
    return fieldTypeCode == -1 ? -1 : (fieldTypeCode >> 8) & 0xFF;
}

CDataUnknown *CDefaultsStore::BoxDesignOf(int id) const
{
    if (m_project.GetState() & dsChildrenNotLoaded)
        return nullptr;
    CDataCacher *cache = m_project.GetCache();
    const std::uint64_t collectionChanges = m_collections.BoxDesignChanges();
    const std::uint64_t cacheChanges = cache ? cache->Changes() : 0;
    BoxDesignMemo &memo = m_boxDesignMemo;
    if (memo.known && memo.id == id && memo.cache == cache &&
        memo.collectionChanges == collectionChanges && memo.cacheChanges == cacheChanges)
        return memo.design;
    // Where the project's own look-up finds it: its collection, else the cache's objects.
    CDataUnknown *found = m_collections.Find(ciBoxDesign, id);
    if (!found && cache)
        found = cache->Find(ciBoxDesign, id);
    memo = BoxDesignMemo{true, id, cache, collectionChanges, cacheChanges, found};
    return found;
}

XPtr<CDataUnknown> CDefaultsStore::Stored(int slot, int key, EXProperty kind) const
{
    if (slot < 0 || slot >= CTopLevelCollections::slotCount || !m_collections.Slot(slot))
        return {};
    XPtr<XChDesignMap> map(
        static_cast<XObj *>(static_cast<XObject *>(m_collections.Slot(slot).Get())));
    XPtr<XChDesignEntry> entry;
    if (!map || !map->FindEntry(key, &entry) || !entry)
        return {};
    XPtr<CDataUnknown> stored;
    if (!entry->FindProp(kind, &stored))
        return {};
    return stored;
}

bool CDefaultsStore::Get(int slot, int key, XProperty *property) const
{
    if (!property)
        return false;
    XPtr<CDataUnknown> stored = Stored(slot, key, property->GetPropId());
    if (!stored) {
        property->SetApplicableMembers(0);
        property->SetMembers(0);
        return false;
    }
    return stored->GetProp(property, false);
}

void CDefaultsStore::Set(int slot, int key, XProperty *property)
{
    if (!property)
        return;
    CDoingScope step(&m_project);
    XPtr<CDataUnknown> stored = Stored(slot, key, property->GetPropId());
    if (stored)
        m_project.ExecuteCommand(XCommand(static_cast<XObject *>(stored.Get()), property));
}

bool CDefaultsStore::GetProjectProp(XProperty *property)
{
    return m_project.GetProp(property, false);
}

bool CDefaultsStore::GetFieldCategoryDefault(int fieldTypeCode, XProperty *property)
{
    return Get(CTopLevelCollections::slotFieldCtgDefaults, CategoryOf(fieldTypeCode), property);
}

bool CDefaultsStore::GetDrawingDefault(int drawingKind, XProperty *property)
{
    return Get(CTopLevelCollections::slotDrawingDefaults, drawingKind, property);
}

void CDefaultsStore::SetFieldCategoryDefault(int fieldTypeCode, XProperty *property)
{
    Set(CTopLevelCollections::slotFieldCtgDefaults, CategoryOf(fieldTypeCode), property);
}

void CDefaultsStore::SetDrawingDefault(int drawingKind, XProperty *property)
{
    Set(CTopLevelCollections::slotDrawingDefaults, drawingKind, property);
}

} // namespace kvx

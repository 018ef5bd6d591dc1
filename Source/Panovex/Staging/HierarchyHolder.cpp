// SAWrap::HierarchyHolder: the tree read from the model and found by person. The operations
// that move entries are in HierarchyHolderOps.cpp.

#include "Panovex/Staging/HierarchyHolder.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Person.h"
#include "Panovex/Staging/BranchNormalizer.h"
#include "Panovex/Staging/ItemBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChStagingAreaItem.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>

namespace kvx::SAWrap {
namespace {

CPerson *ownPerson(XChPerson *person)
{
    CDataUnknown *data = person ? static_cast<XObj *>(person)->AsDataUnknown() : nullptr;
    return data ? data->AsPerson() : nullptr;
}

template <class T> std::vector<XPtr<T>> listed(XIterator *iterator)
{
    std::vector<XPtr<T>> out;
    XPtr<XObj> next;
    while (iterator && iterator->Next(next))
        if (XPtr<T> object(next.Get()); object)
            out.push_back(object);
    return out;
}

ItemBase *findPerson(ItemBase *node, XChPerson *person)
{
    XPtr<XChPerson> own;
    if (node->GetPerson(&own) && own.Get() == person)
        return node;
    for (ItemBase *child : node->GetChildren())
        if (ItemBase *found = findPerson(child, person))
            return found;
    return nullptr;
}

} // namespace

HierarchyHolder::HierarchyHolder(XChHierarchy *hierarchy)
    : m_hierarchy(hierarchy)
{
    ClearTree();
}

HierarchyHolder::~HierarchyHolder() = default;

std::vector<ItemBase *> &HierarchyHolder::GetRootItems()
{
    return m_root->GetChildren();
}

void HierarchyHolder::ClearTree()
{
    m_root = std::make_shared<ItemBase>(this);
}

void HierarchyHolder::RebuildTree()
{
    ClearTree();
    if (!m_hierarchy)
        return;
    XPtr<XIterator> items;
    m_hierarchy->GetStagingItems(&items);
    for (const XPtr<XChStagingAreaItem> &item : listed<XChStagingAreaItem>(items.Get()))
        RecursiveSAItemRead(item.Get(), m_root.get());
    XPtr<XIterator> charts;
    m_hierarchy->GetCharts(&charts);
    const std::vector<XPtr<XChart>> all = listed<XChart>(charts.Get());
    if (all.empty())
        return;
    XChart *chart = all.front().Get();
    XPtr<XChScenario> scenario;
    if (m_hierarchy->GetScenario(&scenario) == -1 || !scenario)
        return;
    XPtr<XIterator> persons;
    scenario->GetPersons(&persons);
    const std::vector<XPtr<XChPerson>> people = listed<XChPerson>(persons.Get());
    std::vector<XChPerson *> orphans;
    for (const XPtr<XChPerson> &person : people) {
        CPerson *own = ownPerson(person.Get());
        if (own && own->IsOrphan(static_cast<XObj *>(chart)))
            orphans.push_back(person.Get());
    }
    const std::vector<XChPerson *> everyOrphan = orphans;
    // A person who reports to another orphan is shown below that one only.
    const std::vector<XChPerson *> copy = orphans;
    for (XChPerson *person : copy)
        if (std::find(orphans.begin(), orphans.end(), person) != orphans.end())
            OrphanBranchNormalizer(&orphans).Normalize(person);
    m_orphans = everyOrphan;
    for (XChPerson *person : orphans)
        RecursiveSAItemRead(person, m_root.get());
    m_orphans.clear();
}

ItemBase *HierarchyHolder::RecursiveSAItemRead(XChStagingAreaItem *item, ItemBase *parent)
{
    if (!item)
        return nullptr;
    auto *node = new ItemBase(item, parent, this);
    XPtr<XIterator> children;
    item->GetItems(&children);
    for (const XPtr<XChStagingAreaItem> &child : listed<XChStagingAreaItem>(children.Get()))
        RecursiveSAItemRead(child.Get(), node);
    return node;
}

ItemBase *HierarchyHolder::RecursiveSAItemRead(XChPerson *person, ItemBase *parent)
{
    if (!person)
        return nullptr;
    auto *node = new ItemBase(person, parent, this);
    CPerson *own = ownPerson(person);
    XPtr<XIterator> reports;
    if (own && own->GetStagingChildren(&reports))
        for (const XPtr<XChPerson> &report : listed<XChPerson>(reports.Get()))
            // A report with a box of the chart stays in the chart.
            if (std::find(m_orphans.begin(), m_orphans.end(), report.Get()) != m_orphans.end())
                RecursiveSAItemRead(report.Get(), node);
    return node;
}

ItemBase *HierarchyHolder::FindItemByPerson(XChPerson *person) const
{
    return person && m_root ? findPerson(m_root.get(), person) : nullptr;
}

} // namespace kvx::SAWrap

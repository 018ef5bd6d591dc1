#include "Corvalin/SubCharts/OwnerChangeBatch.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <limits>

namespace kvx {

COwnerChangeBatch::COwnerChangeBatch(CProjectServices &project) : m_project(project)
{
    m_before = m_project.ExchangeOwnerChangeBatch(this);
}

COwnerChangeBatch::~COwnerChangeBatch()
{
    Flush();
    m_project.ExchangeOwnerChangeBatch(m_before);
}

void COwnerChangeBatch::Admit(XChFieldDef *fieldDef)
{
    if (fieldDef)
        m_admitted.push_back(static_cast<XObj *>(fieldDef));
}

bool COwnerChangeBatch::Admits(XObj *fieldDef) const
{
    return fieldDef &&
           std::find(m_admitted.begin(), m_admitted.end(), fieldDef) != m_admitted.end();
}

namespace owner_change_batch {

using KeptNotices = std::vector<std::pair<XPtr<CDataUnknown>, std::vector<COwnerChangeNotice>>>;

void keepIn(KeptNotices &kept, CDataUnknown *holder, COwnerChangeNotice notice)
{
    auto at = std::find_if(kept.begin(), kept.end(),
                           [holder](const auto &each) { return each.first.Get() == holder; });
    if (at == kept.end()) {
        kept.emplace_back(XPtr<CDataUnknown>(holder), std::vector<COwnerChangeNotice>());
        at = kept.end() - 1;
    }
    at->second.push_back(std::move(notice));
}

/// Each person of `scenario` told of every notice in turn, as the scenario would have told
/// it: only a person that keeps a value of the field has anything to let go.
void tellPersons(CDataUnknown &scenario, const std::vector<COwnerChangeNotice> &notices)
{
    int lowestId = std::numeric_limits<int>::max();
    for (const COwnerChangeNotice &notice : notices) {
        CDataUnknown *def = notice.fieldDef ? notice.fieldDef->AsDataUnknown() : nullptr;
        lowestId = std::min(lowestId, def ? def->GetId() : std::numeric_limits<int>::min());
    }
    // A copy: a person may leave while it is told.
    std::vector<XPtr<CDataUnknown>> persons;
    XPtr<XIterator> children;
    scenario.GetChildren(ciPerson, &children);
    for (XPtr<XObj> next; children && children->Next(next);)
        persons.emplace_back(next ? next->AsDataUnknown() : nullptr);
    for (const XPtr<CDataUnknown> &person : persons) {
        CPerson *own = person ? person->AsPerson() : nullptr;
        if (own && !own->KeepsValueFrom(lowestId))
            continue;
        for (const COwnerChangeNotice &notice : notices) {
            if (person)
                person->OnFieldKindChanged(notice.fieldDef.Get(), notice.oldOwner);
        }
    }
}

} // namespace owner_change_batch

void COwnerChangeBatch::Keep(CSubChart &subChart, XObj *fieldDef, int newOwner, int oldOwner)
{
    owner_change_batch::keepIn(m_kept, &subChart, {XPtr<XObj>(fieldDef), newOwner, oldOwner});
}

void COwnerChangeBatch::KeepForPersons(CDataUnknown &scenario, XObj *fieldDef, int oldOwner)
{
    owner_change_batch::keepIn(m_keptForPersons, &scenario, {XPtr<XObj>(fieldDef), 0, oldOwner});
}

void COwnerChangeBatch::Flush()
{
    // The persons first: without the batch each was told as its field changed, before the
    // boxes took the field.
    auto forPersons = std::move(m_keptForPersons);
    m_keptForPersons.clear();
    for (const auto &[scenario, notices] : forPersons)
        owner_change_batch::tellPersons(*scenario, notices);
    auto kept = std::move(m_kept);
    m_kept.clear();
    for (const auto &[holder, notices] : kept) {
        if (auto *subChart = dynamic_cast<CSubChart *>(holder.Get()))
            subChart->TakeOwnerChanges(notices);
    }
}

} // namespace kvx

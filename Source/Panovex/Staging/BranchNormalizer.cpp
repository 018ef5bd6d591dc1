#include "Panovex/Staging/BranchNormalizer.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Person.h"
#include "Panovex/Staging/ItemBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx::SAWrap {

ItemBase *StagingAreaBranchNormalizer::Root()
{
    return List().empty() || !List().front() ? nullptr : List().front()->TopMost();
}

void StagingAreaBranchNormalizer::Children(ItemBase *element, std::vector<ItemBase *> &out)
{
    out = element->GetChildren();
}

XChPosition *PosBranchNormalizer::Root()
{
    if (List().empty() || !List().front())
        return nullptr;
    XChPosition *first = List().front();
    XPtr<XObj> holder;
    auto *subChart = first->GetSubChart(&holder) && holder
                         ? dynamic_cast<XChSubChart *>(holder.Get())
                         : nullptr;
    if (subChart && subChart->GetTopPosition(&m_root) && m_root)
        return m_root.Get();
    return first;
}

void PosBranchNormalizer::Children(XChPosition *element, std::vector<XChPosition *> &out)
{
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(element)) {
        m_held.push_back(child);
        out.push_back(child.Get());
    }
}

XChPerson *OrphanBranchNormalizer::Root()
{
    return List().empty() ? nullptr : List().front();
}

void OrphanBranchNormalizer::Children(XChPerson *element, std::vector<XChPerson *> &out)
{
    CDataUnknown *data = element ? static_cast<XObj *>(element)->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    XPtr<XIterator> reports;
    if (!own || !own->GetStagingChildren(&reports) || !reports)
        return;
    XPtr<XObj> next;
    while (reports->Next(next)) {
        XPtr<XChPerson> person(next.Get());
        if (!person)
            continue;
        m_held.push_back(person);
        out.push_back(person.Get());
    }
}

} // namespace kvx::SAWrap

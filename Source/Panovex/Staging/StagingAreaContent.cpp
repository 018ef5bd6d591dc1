#include "Panovex/Staging/StagingAreaContent.h"

#include "Corvalin/Persons/Person.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Panovex/Staging/HierarchyHolder.h"
#include "Panovex/Staging/ItemBase.h"
#include "Panovex/Staging/StagingWrites.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"

namespace kvx::SAWrap {

StagingAreaContent::StagingAreaContent(XChStagingAreaItem *item, ItemBase *owner)
    : m_item(item)
    , m_owner(owner)
{}

bool StagingAreaContent::AdoptChild(XChStagingAreaItem *child)
{
    return child && m_item && child != m_item.Get() &&
           child->MoveUnder(static_cast<XObj *>(m_item.Get()));
}

bool StagingAreaContent::AdoptBefore(XChStagingAreaItem *item)
{
    return item && m_item && item->MoveBefore(static_cast<XObj *>(m_item.Get()));
}

void StagingAreaContent::ReleasePerson()
{
    if (m_item)
        Utils::Execute(GetProject(), XCommand(static_cast<XObj *>(m_item.Get()), XVariant()));
}

bool StagingAreaContent::GetHierarchy(XPtr<XChHierarchy> *out)
{
    out->Release();
    return m_item && m_item->GetHierarchy(out) && *out;
}

bool StagingAreaContent::GetPerson(XPtr<XChPerson> *out)
{
    out->Release();
    return m_item && m_item->GetPerson(out) && *out;
}

XProject *StagingAreaContent::GetProject()
{
    return Utils::ProjectOf(static_cast<XObj *>(m_item.Get()));
}

long StagingAreaContent::GetStagingAreaItemId()
{
    if (!m_item)
        return -1;
    return ItemBase::MakeId(ItemBase::kItemClass, m_item->GetId());
}

ItemBase *StagingAreaContent::AddNewChild()
{
    XPtr<XChStagingAreaItem> made;
    if (!m_item || m_item->CreateItem(&made) == -1 || !made)
        return nullptr;
    return new ItemBase(made.Get(), m_owner, m_owner ? m_owner->Holder() : nullptr);
}

bool StagingAreaContent::SetBefore(IContent *other)
{
    return other && m_item && other->AdoptBefore(m_item.Get());
}

void StagingAreaContent::Remove()
{
    if (!m_item)
        return;
    XProject *project = GetProject();
    XPtr<XChPerson> person;
    if (GetPerson(&person) && person) {
        ReleasePerson();
        // A person no box shows any more goes with its entry.
        CDataUnknown *data = static_cast<XObj *>(person.Get())->AsDataUnknown();
        CPerson *own = data ? data->AsPerson() : nullptr;
        if (own && own->IsOrphan(nullptr))
            Utils::Execute(project, XCommand(static_cast<XObj *>(person.Get())));
    }
    Utils::Execute(project, XCommand(static_cast<XObj *>(m_item.Get())));
}

bool StagingAreaContent::AttachTo(IContent *parent)
{
    return parent && parent->CanConnectChild() && m_item && parent->AdoptChild(m_item.Get());
}

} // namespace kvx::SAWrap

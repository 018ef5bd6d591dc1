#include "Panovex/Staging/OrphanContent.h"

#include "Panovex/Staging/ItemBase.h"
#include "Panovex/Staging/StagingAreaContent.h"
#include "Panovex/Staging/StagingBlankAdder.h"
#include "Panovex/Staging/StagingWrites.h"
#include "Smorvale/Model/XCommand.h"

namespace kvx::SAWrap {

OrphanContent::OrphanContent(XChPerson *person, XChHierarchy *hierarchy, ItemBase *owner)
    : m_person(person)
    , m_hierarchy(hierarchy)
    , m_owner(owner)
{}

bool OrphanContent::GetHierarchy(XPtr<XChHierarchy> *out)
{
    *out = m_hierarchy;
    return bool(m_hierarchy);
}

bool OrphanContent::GetPerson(XPtr<XChPerson> *out)
{
    *out = m_person;
    return bool(m_person);
}

XProject *OrphanContent::GetProject()
{
    return Utils::ProjectOf(static_cast<XObj *>(m_hierarchy.Get()));
}

long OrphanContent::GetStagingAreaItemId()
{
    if (!m_person)
        return -1;
    return ItemBase::MakeId(ItemBase::kPersonClass, Utils::IdOf(static_cast<XObj *>(m_person.Get())));
}

bool OrphanContent::Transform(IContent *self, IContent *parent)
{
    if (self != this || !parent || !m_owner)
        return false;
    XPtr<XChStagingAreaItem> made;
    bool placed = false;
    if (XChStagingAreaItem *under = parent->GetStagingAreaItem()) {
        Utils::StagingAreaItemBlankAdder adder(under, m_person.Get(), &made);
        placed = adder.Add();
    } else if (m_hierarchy) {
        Utils::StagingAreaRootBlankAdder adder(m_hierarchy.Get(), m_person.Get(), &made);
        placed = adder.Add();
    }
    if (!placed || !made)
        return false;
    // The node keeps its place and its children; this content goes with the replacement.
    ItemBase *owner = m_owner;
    owner->ReplaceContent(std::make_shared<StagingAreaContent>(made.Get(), owner));
    return owner->Content() != nullptr;
}

void OrphanContent::Remove()
{
    if (m_person)
        Utils::Execute(GetProject(), XCommand(static_cast<XObj *>(m_person.Get())));
}

} // namespace kvx::SAWrap

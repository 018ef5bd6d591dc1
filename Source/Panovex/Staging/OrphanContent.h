#pragma once
// SAWrap::OrphanContent: a person of the hierarchy's scenario who has no box in its chart,
// shown in the staging tree below the staging-area items. Moved to another place of the tree
// it becomes a staging-area item holding the person (Transform); removed, the person goes.

#include "Panovex/Staging/SAContent.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecord.h"

namespace kvx::SAWrap {

class OrphanContent final : public BaseContent
{
public:
    OrphanContent(XChPerson *person, XChHierarchy *hierarchy, ItemBase *owner);

    bool AdoptChild(XChStagingAreaItem *) override { return false; }
    bool AdoptBefore(XChStagingAreaItem *) override { return false; }
    void ReleasePerson() override { m_person.Release(); }
    bool GetHierarchy(XPtr<XChHierarchy> *out) override;
    bool GetPerson(XPtr<XChPerson> *out) override;
    XChStagingAreaItem *GetStagingAreaItem() override { return nullptr; }
    XProject *GetProject() override;
    long GetStagingAreaItemId() override;
    bool CanConnectChild() override { return false; }
    ItemBase *AddNewChild() override { return nullptr; }
    bool SetBefore(IContent *) override { return false; }
    bool Transform(IContent *self, IContent *parent) override;
    void Remove() override;
    bool AttachTo(IContent *) override { return false; }

private:
    XPtr<XChPerson> m_person;
    XPtr<XChHierarchy> m_hierarchy;
    ItemBase *m_owner;
};

} // namespace kvx::SAWrap

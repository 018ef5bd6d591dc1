#pragma once
// SAWrap::HolderContent: the root of one hierarchy's staging tree. Its children are the
// hierarchy's top staging-area items and the top orphans; it takes items as top items and
// makes new top items, and stands for nothing that could be placed, moved or removed.

#include "Panovex/Staging/SAContent.h"
#include "Smorvale/Model/XChChart.h"

namespace kvx::SAWrap {

class HierarchyHolder;

class HolderContent final : public IContent
{
public:
    HolderContent(XChHierarchy *hierarchy, HierarchyHolder *holder);

    bool AdoptChild(XChStagingAreaItem *child) override;
    bool AdoptBefore(XChStagingAreaItem *) override { return false; }
    void ReleasePerson() override {}
    bool GetHierarchy(XPtr<XChHierarchy> *out) override;
    bool GetPerson(XPtr<XChPerson> *) override { return false; }
    XChStagingAreaItem *GetStagingAreaItem() override { return nullptr; }
    XProject *GetProject() override;
    long GetStagingAreaItemId() override { return 0; }
    bool CanConnectChild() override { return true; }
    XChPosition *CreatePosition(XChPosition *, EStagingPosInsert) override { return nullptr; }
    void MoveToPosition(XChPosition *, XChPosition *) override {}
    void CopyToPosition(XChPosition *, XChPosition *) override {}
    ItemBase *AddNewChild() override;
    bool SetBefore(IContent *) override { return false; }
    bool Transform(IContent *, IContent *) override { return false; }
    void Remove() override {}
    bool AttachTo(IContent *) override { return false; }

private:
    XPtr<XChHierarchy> m_hierarchy;
    HierarchyHolder *m_holder;
};

} // namespace kvx::SAWrap

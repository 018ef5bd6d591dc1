#pragma once
// SAWrap::StagingAreaContent: a staging-area item of the model, a blank box kept outside the
// chart that may hold one person and child items. It takes children and siblings in the model,
// makes new child items, and removed it lets its person go first (the person goes too when no
// box of any chart shows it any more).

#include "Panovex/Staging/SAContent.h"
#include "Smorvale/Model/XChStagingAreaItem.h"

namespace kvx::SAWrap {

class StagingAreaContent final : public BaseContent
{
public:
    StagingAreaContent(XChStagingAreaItem *item, ItemBase *owner);

    bool AdoptChild(XChStagingAreaItem *child) override;
    bool AdoptBefore(XChStagingAreaItem *item) override;
    void ReleasePerson() override;
    bool GetHierarchy(XPtr<XChHierarchy> *out) override;
    bool GetPerson(XPtr<XChPerson> *out) override;
    XChStagingAreaItem *GetStagingAreaItem() override { return m_item.Get(); }
    XProject *GetProject() override;
    long GetStagingAreaItemId() override;
    bool CanConnectChild() override { return true; }
    ItemBase *AddNewChild() override;
    bool SetBefore(IContent *other) override;
    bool Transform(IContent *, IContent *) override { return false; }
    void Remove() override;
    bool AttachTo(IContent *parent) override;

private:
    XPtr<XChStagingAreaItem> m_item;
    ItemBase *m_owner;
};

} // namespace kvx::SAWrap

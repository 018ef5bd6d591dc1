#pragma once
// CCondBaseCatcher: what every catcher shares: the box current when it was made, the project,
// and its own items, the copies the dialog handed back on OK, which Apply writes into the
// model in their order and then places the owner's rules in that order.

#include "Smorvale/Model/XPtr.h"
#include "ZentrelClient/Model/CondCatcher.h"

namespace kvx {

class CCondBaseCatcher : public ICondCatcher
{
public:
    ~CCondBaseCatcher() override;

    XChPosition *GetPosition() const override { return m_position.Get(); }
    XProject *GetProject() const override { return m_project.Get(); }
    /// Copies of the own items; false when there are none.
    bool FillItems(CondItemList &list) override;
    bool SetItems(const CondItemList &list) override;
    bool Apply() override;
    std::unique_ptr<CCFListItem> NewItem(const QString &name, int conditionId) override;
    int GetRuleCount() const override;

    const CondItemList &OwnItems() const { return m_items; }

protected:
    CCondBaseCatcher(XChPosition *position, XProject *project);

private:
    XPtr<XChPosition> m_position;
    XPtr<XProject> m_project;
    CondItemList m_items;
};

} // namespace kvx

#pragma once
// CNotifyTypeChanged: while the constants dialog that the criteria editor opens runs, keeps a
// criteria in step with the types its fields and constants are given: every change of the
// same project that retypes objects is applied to the criteria in place, and counted when it
// changed anything.

#include "Panovex/Notify/NotifyElement.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XProject;

class CNotifyTypeChanged final : public INotifyElement
{
public:
    CNotifyTypeChanged(XProject *project, CExpression *criteria);

    void OnItemsChanged(XUpdator *updator) override;
    /// How many changes retyped the criteria.
    int Changes() const { return m_changes; }

private:
    XProject *m_project;
    XPtr<CExpression> m_criteria;
    int m_changes = 0;
};

} // namespace kvx

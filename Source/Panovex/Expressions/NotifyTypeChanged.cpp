#include "Panovex/Expressions/NotifyTypeChanged.h"

#include "Corvalin/Model/TypeChange.h"
#include "Smorvale/Model/XProject.h"

#include <map>

namespace kvx {

CNotifyTypeChanged::CNotifyTypeChanged(XProject *project, CExpression *criteria)
    : m_project(project)
    , m_criteria(criteria)
{}

void CNotifyTypeChanged::OnItemsChanged(XUpdator *updator)
{
    if (!updator || !m_criteria || !m_project || updator->GetProject() != m_project)
        return;
    std::map<XObj *, const ITypeChange *> changes;
    if (!updator->GetTypeChanges(changes))
        return;
    std::map<XObj *, const expression::ITypeChange *> forCriteria;
    for (const auto &[object, change] : changes)
        forCriteria.emplace(object, change);
    if (m_criteria->ChangeTypes(forCriteria))
        ++m_changes;
}

} // namespace kvx

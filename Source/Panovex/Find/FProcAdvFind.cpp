#include "Panovex/Find/FProcAdvFind.h"

#include "Panovex/Find/FindAdvancedFindDlg.h"

#include "Corvalin/Formulas/PosCountContext.h"
#include "Panovex/Find/AdvancedSettings.h"
#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Panovex/Find/FindSelector.h"
#include "Panovex/Find/FindSettingsContainer.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"

namespace nsFind {

CFProcAdvFind::CFProcAdvFind(IFindSettingsContainer *container)
    : m_container(container)
{}

int CFProcAdvFind::GetSearchArea() const
{
    return m_container ? m_container->GetAdvancedSettings().SearchArea.Value() : 1;
}

CExpression *CFProcAdvFind::Criteria() const
{
    if (!m_container)
        return nullptr;
    const std::shared_ptr<FindInfoSettings> &current =
        m_container->GetCommonSettings().FindInfoSettings.Value();
    return current ? current->Criteria.Value().Get() : nullptr;
}

FindConditions CFProcAdvFind::Conditions() const
{
    FindConditions conditions;
    conditions.area = GetSearchArea();
    conditions.method = GetSearchMethod();
    conditions.criteria = Criteria();
    return conditions;
}

bool CFProcAdvFind::CollectSelectors(kvx::XChPosition *position, FindHits &hits) const
{
    CExpression *criteria = Criteria();
    if (!position || !criteria)
        return false;
    const int kind = position->GetKind();
    if (kind < 2 || kind > 4)
        return false;
    if (!kvxutils::TestPosition(position, criteria, nullptr))
        return false;
    hits.push_back(std::make_shared<EditFieldSelector>(position, nullptr, 0, 0));
    return true;
}

IFindPage *CFProcAdvFind::CreateDialog(QWidget *parent) const
{
    return parent ? new CFindAdvancedFindDlg(m_container, parent) : nullptr;
}

} // namespace nsFind

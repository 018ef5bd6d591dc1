#include "ZentrelClient/Model/CondGroupCatcher.h"

#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/CFListItem.h"

namespace kvx {

CCondGroupCatcher::CCondGroupCatcher(XChPosition *position, XProject *project, XChart *chart)
    : CCondBaseCatcher(position, project)
    , m_chart(chart)
{}

bool CCondGroupCatcher::GetCaption(QString &out) const
{
    out.clear();
    return false;
}

XObj *CCondGroupCatcher::GetOwner() const
{
    return m_chart.Get();
}

bool CCondGroupCatcher::FillItems(CondItemList &list)
{
    CClamping *rules = GetRuleList(0);
    if (!rules)
        return false;
    for (const XPtr<CClampingItem> &rule : rules->Items()) {
        if (!rule)
            continue;
        bool listed = false;
        for (const auto &item : list)
            listed = listed || (item && item->Rule() &&
                                item->Rule()->GetId() == rule->GetId());
        if (!listed)
            list.push_back(std::make_unique<CCFListItem>(*this, *rule));
    }
    return true;
}

CClamping *CCondGroupCatcher::GetRuleList(int layer) const
{
    if (layer != 0 || !m_chart)
        return nullptr;
    return CApplyTemplateFile::RuleSetOf(m_chart.Get(), false);
}

std::vector<long> CCondGroupCatcher::GetFieldDefs() const
{
    std::vector<long> ids;
    auto *project = dynamic_cast<XChProject *>(GetProject());
    XPtr<XIterator> fields;
    if (project)
        project->GetFieldDefs(&fields);
    if (!fields)
        return ids;
    fields->Reset();
    XPtr<XObj> each;
    while (fields->Next(each))
        if (XChFieldDef *field = each ? each->AsFieldDef() : nullptr)
            ids.push_back(field->GetId());
    return ids;
}

void CCondGroupCatcher::FreeItems(CondItemList &list)
{
    list.clear();
}

bool CCondGroupCatcher::SwitchOffAll(XChPosition *position, XProject *project, XChart *chart)
{
    CCondGroupCatcher catcher(position, project, chart);
    CondItemList items;
    if (!catcher.FillItems(items))
        return false;
    for (const auto &item : items)
        item->SetEnabled(false);
    catcher.SetItems(items);
    const bool ok = catcher.Apply();
    FreeItems(items);
    return ok;
}

} // namespace kvx

#include "ZentrelClient/Model/ChartRuleEntry.h"

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/EditCopies/XGroup.h"
#include "ZentrelClient/Model/ExpressionGroupOf.h"

#include <algorithm>
#include "ZentrelClient/Model/ResultCode.h"

namespace kvx {

namespace {

constexpr std::int32_t kAllMembers =
    CGroupLayout::mBranchStyle | CGroupLayout::mGroupAction | CGroupLayout::mDemoteLevels;

/// The group-layout entry of `item`'s look; null when its look holds none.
CDesignItem *layoutEntryOf(CClampingItem &item, XPtr<CDesignItem> &held)
{
    CDataUnknown *design = item.Design();
    CDesignList *list = design ? design->AsDesignList() : nullptr;
    if (!list || !list->FindItem(xpGroupLayout, &held))
        return nullptr;
    return held.Get();
}

} // namespace

CChartRuleEntry::CChartRuleEntry() = default;
CChartRuleEntry::~CChartRuleEntry() = default;

std::unique_ptr<CChartRuleEntry> CChartRuleEntry::FromItem(CClampingItem &item)
{
    std::unique_ptr<CChartRuleEntry> entry(new CChartRuleEntry);
    entry->m_item = XPtr<CClampingItem>(&item);
    entry->m_group = XGroup::Load(item.ExpGroup());
    entry->m_enabled = item.IsOn();
    XPtr<CDesignItem> held;
    if (CDesignItem *layout = layoutEntryOf(item, held)) {
        XPropAuto<CGroupLayoutProp> values(kAllMembers);
        const std::int32_t mask = layout->HeldMembers();
        if (mask != 0 && layout->GetProp(&values, false)) {
            entry->m_members = mask & kAllMembers;
            if (mask & CGroupLayout::mBranchStyle)
                entry->m_style = values.m_branchStyle;
            if (mask & CGroupLayout::mGroupAction)
                entry->m_action = values.m_groupAction;
            if (mask & CGroupLayout::mDemoteLevels)
                entry->m_levels = std::max<std::int32_t>(1, values.m_demoteLevels);
        }
    }
    return entry;
}

std::unique_ptr<CChartRuleEntry> CChartRuleEntry::NewRule(const QString &name)
{
    std::unique_ptr<CChartRuleEntry> entry(new CChartRuleEntry);
    entry->m_group = XPtr<XGroup>(new XGroup);
    entry->m_group->SetName(name);
    entry->m_members = kAllMembers;
    return entry;
}

std::unique_ptr<CChartRuleEntry> CChartRuleEntry::Copy(const QString &name) const
{
    std::unique_ptr<CChartRuleEntry> copy = NewRule(name);
    *copy->m_group = *m_group; // the condition as an expression of its own
    copy->m_group->ReleaseGroup();
    copy->m_group->SetModified();
    copy->m_group->SetName(name);
    copy->m_enabled = m_enabled;
    copy->m_style = m_style;
    copy->m_action = m_action;
    copy->m_levels = m_levels;
    return copy;
}

QString CChartRuleEntry::Name() const
{
    return m_group ? m_group->Name() : QString();
}

bool CChartRuleEntry::StyleAllowsActions() const
{
    return GroupActionAllowsBranchStyle(m_style) && m_style != kNoStyle;
}

bool CChartRuleEntry::SetStyle(std::int32_t style)
{
    m_style = style;
    m_members |= CGroupLayout::mBranchStyle;
    if (m_action == 0 || GroupActionAllowsBranchStyle(style))
        return false;
    SetAction(0, 1);
    return true;
}

void CChartRuleEntry::SetAction(std::int32_t action, std::int32_t levels)
{
    m_action = action;
    m_levels = std::max<std::int32_t>(1, levels);
    m_members |= CGroupLayout::mGroupAction | CGroupLayout::mDemoteLevels;
}

void CChartRuleEntry::Clear()
{
    m_style = kNoStyle;
    m_members |= CGroupLayout::mBranchStyle;
    SetAction(0, 1);
}

bool CChartRuleEntry::Place(XProject &project, CClamping &rules,
                            const std::vector<CChartRuleEntry *> &order)
{
    CClampingItem *previous = nullptr;
    bool ok = true;
    for (CChartRuleEntry *entry : order) {
        CClampingItem *item = entry ? entry->Item() : nullptr;
        if (!item || entry->IsDeleted())
            continue;
        CClampingItem *first = rules.Items().empty() ? nullptr : rules.Items().front().Get();
        auto *target = static_cast<XObject *>(item);
        if (!previous && first && first != item)
            ok = IsCommandDone(project.ExecuteCommand(
                     XCommand(ckMoveBefore, static_cast<XObject *>(first), target))) && ok;
        else if (previous)
            ok = IsCommandDone(project.ExecuteCommand(
                     XCommand(ckMoveAfter, static_cast<XObject *>(previous), target))) && ok;
        previous = item;
    }
    return ok;
}

CClamping *CChartRuleEntry::RulesOf(XChHierarchy &hierarchy)
{
    CDataUnknown *data = hierarchy.AsDataUnknown();
    XPtr<XObj> found;
    if (!data || !data->FindChild(ciClamping, data->GetId(), &found) || !found)
        return nullptr;
    return CClamping::Of(found.Get());
}

bool CChartRuleEntry::Commit(XProject &project, CClamping &rules)
{
    if (m_deleted) {
        if (!m_item)
            return true; // made and deleted in one run: nothing reached the project
        XPtr<XObj> criteria = expressionGroupOf(project, modelObjectId(m_item.Get()));
        const bool ok =
            criteria && IsCommandDone(project.ExecuteCommand(XCommand::ForObject(criteria.Get())));
        if (ok)
            m_item = nullptr;
        return ok;
    }
    if (!m_item) {
        // A new rule: its criteria first, which gives the rule set its item.
        if (m_group->Save(&project) != XGroup::ESaveResult::Written || !m_group->getOriginal())
            return false;
        XPtr<CClampingItem> made;
        if (!rules.GetItem(modelObjectId(m_group->getOriginal()), &made) || !made)
            return false;
        m_item = made;
    } else {
        m_group->SetModified();
        const XGroup::ESaveResult saved = m_group->Save(&project);
        if (saved != XGroup::ESaveResult::Written && saved != XGroup::ESaveResult::Unchanged)
            return false;
    }
    XPtr<CDesignItem> held;
    if (CDesignItem *layout = layoutEntryOf(*m_item, held); layout && m_members != 0) {
        XPropAuto<CGroupLayoutProp> values(m_members);
        values.m_branchStyle = m_style;
        values.m_groupAction = m_action;
        values.m_demoteLevels = m_levels;
        if (!IsCommandDone(project.ExecuteCommand(
                XCommand::ForValue(static_cast<XObj *>(static_cast<XChEasyDesign *>(layout)),
                                   &values))))
            return false;
    }
    XVariant on;
    on.SetBool(m_enabled);
    return IsCommandDone(project.ExecuteCommand(
        XCommand::ForVariant(static_cast<XObject *>(m_item.Get()), on)));
}

} // namespace kvx

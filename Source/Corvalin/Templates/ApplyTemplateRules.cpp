// The conditional formats and chart rules of a template taken into the chart it is applied to.
// A rule (a rule item of a rule set) answers to one criteria of its project, whose name is the
// rule's and whose expression is its condition; every rule set holds a rule for every criteria.
// The template's rules are matched with the chart's by name before anything is copied
// (prepareRuleMap): a rule of a name the chart lacks gets a new criteria of the project, one of a
// name it has is copied onto that one only when duplicates are overwritten. A rule whose
// condition uses a field without a partner is left out: it would select other boxes. A copied
// rule takes the template rule's name, flags (whether it is on), condition (on the chart's paired
// fields) and look (a box design for a conditional format, a design list for a chart rule, each
// look's fields the chart's partners); the copied rules then stand last in their set, in the
// template's order. Everything joins the caller's one undoable step.

#include "Corvalin/Annotations/RefGroup.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Copy/PropCopyCheck.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Corvalin/Model/XChProfile.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <vector>

namespace kvx {

namespace {

QString ruleName(CClampingItem *item)
{
    XVariant name;
    static_cast<XObject *>(item)->GetDisplayName(name);
    return name.GetText();
}

/// The project-level group (the criteria's name, settings and expression) of id `id`.
XPtr<XChExpGroup> ruleGroupOf(XProject *project, long id)
{
    CDataUnknown *root = project ? project->AsDataUnknown() : nullptr;
    XPtr<XObj> found;
    if (!root || !root->FindChild(ciRefGroup, int(id), &found) || !found)
        return {};
    return XPtr<XChExpGroup>(dynamic_cast<XChExpGroup *>(found.Get()));
}

/// A design list's kinds copied onto another's, each look's fields and layouts through the
/// pairs; a look of which nothing is left is not taken.
void copyRuleList(CDesignList *from, CDesignList *to, XProject *project, XProject *source,
                  IXFieldAssigner *assigner)
{
    if (!from || !to)
        return;
    for (const int kind : from->AllowedKinds()) {
        XPtr<CDesignItem> item;
        XPtr<XProperty> look;
        if (!from->FindItem(kind, &item) || !item ||
            !XCreateProp(&look, static_cast<EXProperty>(kind)) || !look)
            continue;
        look->SetMembers(0);
        if (!item->GetProp(look.Get(), false) || look->GetMembers() == 0)
            continue;
        CPropCopyCheck(static_cast<XObj *>(static_cast<XObject *>(to)), project, source, assigner)
            .Adjust(*look);
        XPtr<CDesignItem> made;
        if (look->GetMembers() == 0 ||
            !to->SetItem(&made, static_cast<EXProperty>(kind), look->GetMembers()) || !made)
            continue;
        made->SetProp(look.Get());
    }
}

} // namespace

CClamping *CApplyTemplateFile::RuleSetOf(XChart *chart, bool chartRules)
{
    CDataUnknown *holder = nullptr;
    XPtr<XChHierarchy> hierarchy;
    if (!chart)
        return nullptr;
    if (chartRules) {
        chart->GetHierarchy(&hierarchy); // answers the hierarchy's id, which may be 0
        if (!hierarchy)
            return nullptr;
        holder = hierarchy->AsDataUnknown();
    } else {
        holder = chart->AsDataUnknown();
    }
    XPtr<XObj> found;
    if (!holder || !holder->FindChild(ciClamping, holder->GetId(), &found) || !found)
        return nullptr;
    return CClamping::Of(found.Get());
}

void CApplyTemplateFile::prepareRuleMap(XChart *chart)
{
    CClamping *from = RuleSetOf(m_templateChart.Get(), false);
    CClamping *into = RuleSetOf(chart, false);
    if (!from || !into)
        return;
    std::map<QString, long> present;
    for (const XPtr<CClampingItem> &item : into->Items())
        present[ruleName(item.Get())] = item->GetId();
    for (const XPtr<CClampingItem> &item : from->Items()) {
        const long id = item->GetId();
        // "All Boxes" every project has of its own; a condition on a field without a partner
        // would select other boxes.
        if (id == CRefGroup::allBoxesId)
            continue;
        XPtr<XChExpGroup> group = ruleGroupOf(m_template.Get(), id);
        if (group && !groupFieldsPaired(group.Get()))
            continue;
        const auto found = present.find(ruleName(item.Get()));
        if (found == present.end())
            m_ruleMap[id] = {true, 0};
        else if (found->second != CRefGroup::allBoxesId)
            m_ruleMap[id] = {false, found->second};
    }
}

void CApplyTemplateFile::noteGroupMade(long templateId, long madeId)
{
    if (m_ruleMap.contains(templateId))
        m_ruleMap[templateId] = {true, madeId};
}

bool CApplyTemplateFile::copyRules(XChart *chart, bool condFormats, bool chartRules)
{
    auto *target = dynamic_cast<XChProject *>(m_project.Get());
    if (!target || !chart || (!condFormats && !chartRules))
        return false;
    // A criteria for each template rule of a name the project lacks.
    for (auto &[id, match] : m_ruleMap) {
        if (match.target != 0)
            continue;
        // A group of the project: its criteria gives every rule set its rule.
        XPtr<XChExpGroup> made;
        const int madeId = target->NewExpGroup(&made);
        if (madeId <= 0)
            continue;
        match = {true, madeId};
    }
    for (const bool rules : {false, true}) {
        if (rules ? !chartRules : !condFormats)
            continue;
        CClamping *from = RuleSetOf(m_templateChart.Get(), rules);
        CClamping *into = RuleSetOf(chart, rules);
        if (!from || !into)
            continue;
        std::vector<XPtr<CClampingItem>> copied;
        // In the template's order, so that the copied rules then stand in it.
        for (const XPtr<CClampingItem> &source : from->Items()) {
            const auto match = m_ruleMap.find(source->GetId());
            XPtr<CClampingItem> item;
            if (match == m_ruleMap.end() || match->second.target <= 0 ||
                !(m_overwrite || match->second.isNew) ||
                !into->GetItem(int(match->second.target), &item) || !item)
                continue;
            copyRule(source.Get(), item.Get(), match->second.target);
            copied.push_back(item);
        }
        for (const XPtr<CClampingItem> &item : copied) {
            CDataUnknown *pair[2] = {item.Get(), nullptr};
            into->SetFieldValue(CClamping::tagPlaceBefore, pair, ciClampingItem);
        }
        (rules ? m_copiedChartRules : m_copiedCondFormats) += int(copied.size());
    }
    return true;
}

void CApplyTemplateFile::copyRule(CClampingItem *from, CClampingItem *into, long targetId)
{
    XProject *target = m_project.Get();
    XObj *intoObject = static_cast<XObject *>(into);
    // The condition and the name are the criteria's: its group goes through the pairs.
    XPtr<XChExpGroup> fromGroup = ruleGroupOf(m_template.Get(), from->GetId());
    XPtr<XChExpGroup> intoGroup = ruleGroupOf(target, targetId);
    if (fromGroup && intoGroup)
        CPropCopier(nullptr, m_assigner)
            .fullcpy(static_cast<XObj *>(intoGroup.Get()), static_cast<XObj *>(fromGroup.Get()));
    target->ExecuteCommand(XCommand::ForText(intoObject, ruleName(from)));
    XVariant flags;
    flags.SetInt(from->Flags());
    target->ExecuteCommand(XCommand::ForVariant(intoObject, flags));
    // The look: a conditional format's box design list by list (a field's list to the field's
    // partner), a chart rule's design list.
    if (auto *fromDesign = dynamic_cast<CBoxDesign *>(from->Design())) {
        XPtr<XChBoxDesign> made;
        auto *intoDesign =
            into->GetBoxDesign(&made) ? dynamic_cast<CBoxDesign *>(made.Get()) : nullptr;
        if (!intoDesign)
            return;
        for (const XPtr<CDataUnknown> &list : ChildObjectsOf(fromDesign, ciDesignList)) {
            CDesignList *fromList = list ? list->AsDesignList() : nullptr;
            if (!fromList)
                continue;
            long key = fromList->GetId();
            if (key != CDesignList::defaultListId) {
                key = TargetFieldOf(key);
                if (key < 0)
                    continue;
            }
            XPtr<CDesignList> intoList = intoDesign->EnsureList(int(key));
            copyRuleList(fromList, intoList.Get(), target, m_template.Get(), m_assigner);
        }
        return;
    }
    CDesignList *fromList = from->Design() ? from->Design()->AsDesignList() : nullptr;
    CDesignList *intoList = into->Design() ? into->Design()->AsDesignList() : nullptr;
    copyRuleList(fromList, intoList, target, m_template.Get(), m_assigner);
}

void CApplyTemplateFile::copyProfileRules(XChProfile *from, XChProfile *into)
{
    auto *target = dynamic_cast<XChProject *>(m_project.Get());
    if (!target || !from || !into)
        return;
    for (const bool values : {false, true}) {
        XPtr<XChClamping> fromSet;
        XPtr<XChClamping> intoSet;
        if (values) {
            from->GetValueConditions(&fromSet);
            into->GetValueConditions(&intoSet);
        } else {
            from->GetCaptionConditions(&fromSet);
            into->GetCaptionConditions(&intoSet);
        }
        CClamping *rules = fromSet ? CClamping::Of(static_cast<XObj *>(fromSet.Get())) : nullptr;
        CClamping *intoRules =
            intoSet ? CClamping::Of(static_cast<XObj *>(intoSet.Get())) : nullptr;
        if (!rules || !intoRules)
            continue;
        // The rules the profile uses (those switched on), each through the chart's match.
        for (const XPtr<CClampingItem> &source : rules->Items()) {
            const auto match = m_ruleMap.find(source->GetId());
            if (!source->IsOn() || match == m_ruleMap.end())
                continue;
            if (match->second.target == 0) {
                XPtr<XChExpGroup> made;
                const int madeId = target->NewExpGroup(&made);
                if (madeId <= 0)
                    continue;
                match->second = {true, madeId};
            }
            XPtr<CClampingItem> item;
            if (!(m_overwrite || match->second.isNew) ||
                !intoRules->GetItem(int(match->second.target), &item) || !item)
                continue;
            copyRule(source.Get(), item.Get(), match->second.target);
        }
    }
}

} // namespace kvx

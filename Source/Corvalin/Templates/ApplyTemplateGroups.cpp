// The groups of a template (its expression groups, the built-in "All Boxes" left out) taken into
// the project a template is applied to, as one undoable step: each group the project lacks by
// name (or every one, when duplicates are overwritten) with its name, settings and expression,
// the expression naming the project's fields the template's were paired with. A group whose
// expression uses a field without a partner is left out: it would select other boxes.

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <vector>

namespace kvx {

namespace {

QString applyGroupName(XChExpGroup *group)
{
    XVariant name;
    if (auto *named = dynamic_cast<XObject *>(static_cast<XObj *>(group)))
        named->GetDisplayName(name);
    return name.GetText();
}

int applyGroupId(XChExpGroup *group)
{
    CDataUnknown *data = static_cast<XObj *>(group)->AsDataUnknown();
    return data ? data->GetId() : -1;
}

std::vector<XPtr<XChExpGroup>> applyGroupsOf(XChProject *project)
{
    std::vector<XPtr<XChExpGroup>> out;
    XPtr<XIterator> list;
    project->GetExpGroups(&list);
    XPtr<XObj> each;
    while (list && list->Next(each)) {
        if (auto *group = dynamic_cast<XChExpGroup *>(each.Get()))
            out.emplace_back(group);
    }
    return out;
}

} // namespace

bool CApplyTemplateFile::groupFieldsPaired(XChExpGroup *group) const
{
    XIterator *fields = nullptr;
    group->GetFieldDefs(&fields);
    XPtr<XIterator> held;
    held.Attach(fields);
    XPtr<XObj> each;
    while (held && held->Next(each)) {
        XChFieldDef *field = each ? each->AsFieldDef() : nullptr;
        if (field && TargetFieldOf(field->GetId()) < 0)
            return false;
    }
    return true;
}

bool CApplyTemplateFile::CopyCriterias(XChart *chart, bool groups, bool condFormats,
                                       bool chartRules, bool profiles)
{
    m_copiedGroups = 0;
    m_copiedCondFormats = 0;
    m_copiedChartRules = 0;
    auto *target = dynamic_cast<XChProject *>(m_project.Get());
    auto *source = dynamic_cast<XChProject *>(m_template.Get());
    if (!target || !source)
        return false;
    // The chart's rules by name as they are before anything comes in (the profiles' rules go
    // through the same match). Without pairs a condition cannot name the project's fields:
    // nothing is taken.
    m_ruleMap.clear();
    const bool ownChart = chart && XGetProject(chart) == target;
    const bool rules = (condFormats || chartRules) && ownChart;
    if (m_assigner && (rules || profiles) && ownChart)
        prepareRuleMap(chart);
    if ((!groups && !rules) || !m_assigner)
        return true;
    CDoingScope step(target);
    if (groups)
        copyGroups(target, source);
    if (rules)
        copyRules(chart, condFormats, chartRules);
    return true;
}

void CApplyTemplateFile::copyGroups(XChProject *target, XChProject *source)
{
    const std::vector<XPtr<XChExpGroup>> present = applyGroupsOf(target);
    QString builtInName;
    for (const XPtr<XChExpGroup> &group : present) {
        if (applyGroupId(group.Get()) == CRefGroup::allBoxesId)
            builtInName = applyGroupName(group.Get());
    }
    for (const XPtr<XChExpGroup> &group : applyGroupsOf(source)) {
        const QString name = applyGroupName(group.Get());
        // "All Boxes" every project has of its own, under whatever name it shows.
        if (applyGroupId(group.Get()) == CRefGroup::allBoxesId || name == builtInName ||
            !groupFieldsPaired(group.Get()))
            continue;
        XChExpGroup *into = nullptr;
        for (const XPtr<XChExpGroup> &each : present) {
            if (applyGroupName(each.Get()) == name)
                into = each.Get();
        }
        if (into && !m_overwrite)
            continue;
        XPtr<XChExpGroup> made;
        if (!into) {
            if (target->NewExpGroup(&made) < 0 || !made)
                continue;
            into = made.Get();
            // The group's rules are new in the chart: they are copied without overwriting.
            noteGroupMade(applyGroupId(group.Get()), applyGroupId(into));
        }
        // The expression goes through the pairs (the copier's check carries it over).
        CPropCopier(nullptr, m_assigner)
            .fullcpy(static_cast<XObj *>(into), static_cast<XObj *>(group.Get()));
        ++m_copiedGroups;
    }
}

} // namespace kvx

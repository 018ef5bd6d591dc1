#include "Panovex/App/ExpressionWalk.h"

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace {

/// How one callback answer leaves the walk.
enum class EWalkStep { Go, EndSet, Stop, Abort };

EWalkStep stepOfExpressionWalk(int answer, bool inSet)
{
    if (answer == -1)
        return EWalkStep::Abort;
    if (answer == 1)
        return EWalkStep::Stop;
    if (answer != 0 && inSet)
        return EWalkStep::EndSet;
    return EWalkStep::Go;
}

QString ownerNameOfExpressionWalk(XObj *owner)
{
    auto *named = dynamic_cast<XObject *>(owner);
    if (!named)
        return InvalidOwnerName();
    XVariant name;
    named->GetDisplayName(name);
    return name.GetText();
}

/// One call of the walk's callback.
struct CExpressionVisit
{
    ExpressionCallback callback;
    void *context;

    EWalkStep operator()(CExpression *expression, EExpLocation location, const QString &name,
                         bool inSet) const
    {
        return stepOfExpressionWalk(callback(expression, location, &name, context), inSet);
    }
};

/// The objects an iterator hands out, each held until the next is taken.
template <class Visit> EWalkStep eachOfExpressionWalk(XIterator *items, Visit visit)
{
    if (!items)
        return EWalkStep::Go;
    items->xiRestart();
    for (XPtr<XObj> item; items->Next(item);) {
        if (!item)
            continue;
        const EWalkStep step = visit(item.Get());
        if (step == EWalkStep::Stop || step == EWalkStep::Abort)
            return step;
    }
    return EWalkStep::Go;
}

EWalkStep formulaFieldsOfExpressionWalk(XChProject &project, const CExpressionVisit &visit)
{
    XPtr<XIterator> fields;
    project.GetFieldDefs(&fields);
    if (!fields || fields->xiGetSize() == 0)
        return EWalkStep::Go;
    return eachOfExpressionWalk(fields.Get(), [&](XObj *item) {
        XChFieldDef *field = item->AsFieldDef();
        CDataUnknown *data = item->AsDataUnknown();
        if (!field || !data || field->GetKind() != 3)
            return EWalkStep::Go;
        XPropAuto<CFormula6Prop> formula(CFormula6::mExpression);
        if (!data->GetProp(&formula, false) || !formula.m_hasExpression || !formula.m_expression)
            return EWalkStep::Go;
        return visit(formula.m_expression.Get(), elFormulaField, ownerNameOfExpressionWalk(item),
                     false);
    });
}

EWalkStep groupsOfExpressionWalk(XChProject &project, const CExpressionVisit &visit)
{
    XPtr<XIterator> groups;
    project.GetExpGroups(&groups);
    return eachOfExpressionWalk(groups.Get(), [&](XObj *item) {
        auto *group = dynamic_cast<CRefGroup *>(item);
        XPtr<CExpression> expression;
        if (group)
            group->GetExpression(&expression);
        if (!expression)
            return EWalkStep::Go;
        return visit(expression.Get(), elGroup, ownerNameOfExpressionWalk(item), false);
    });
}

EWalkStep reportsOfExpressionWalk(XChProject &project, const CExpressionVisit &visit)
{
    XPtr<XIterator> reports;
    project.GetReports(&reports);
    return eachOfExpressionWalk(reports.Get(), [&](XObj *item) {
        // The model's reports keep no text of their own, so none is passed over for one.
        auto *report = dynamic_cast<CReport *>(item);
        XPtr<CExpression> expression;
        if (!report || !report->GetFilter(&expression) || !expression)
            return EWalkStep::Go;
        return visit(expression.Get(), elReport, ownerNameOfExpressionWalk(item), false);
    });
}

/// The items of one rule set; a callback answer other than 0, 1 and -1 ends only the set.
EWalkStep ruleSetOfExpressionWalk(XObj *set, EExpLocation location, const CExpressionVisit &visit)
{
    CClamping *rules = set ? CClamping::Of(set) : nullptr;
    if (!rules)
        return EWalkStep::Go;
    // Held while walked: a callback must not let an item go under the walk.
    const std::vector<XPtr<CClampingItem>> items = rules->Items();
    for (const XPtr<CClampingItem> &item : items) {
        CRefGroup *group = item ? item->ExpGroup() : nullptr;
        XPtr<CExpression> expression;
        if (group)
            group->GetExpression(&expression);
        if (!expression)
            continue;
        XPtr<XChCriteria> criteria;
        group->GetCriteria(&criteria);
        const EWalkStep step =
            visit(expression.Get(), location, ownerNameOfExpressionWalk(criteria.Get()), true);
        if (step != EWalkStep::Go)
            return step == EWalkStep::EndSet ? EWalkStep::Go : step;
    }
    return EWalkStep::Go;
}

EWalkStep scenarioOfExpressionWalk(XChScenario &scenario, const CExpressionVisit &visit)
{
    XPtr<XIterator> charts;
    scenario.GetCharts(&charts);
    EWalkStep step = eachOfExpressionWalk(charts.Get(), [&](XObj *item) {
        auto *chart = dynamic_cast<CChart *>(item);
        XPtr<XObj> rules;
        if (!chart || chart->GetClamping(&rules) == -1)
            return EWalkStep::Go;
        return ruleSetOfExpressionWalk(rules.Get(), elFormatting, visit);
    });
    if (step != EWalkStep::Go)
        return step;

    XPtr<XIterator> hierarchies;
    scenario.GetHierarchies(&hierarchies);
    step = eachOfExpressionWalk(hierarchies.Get(), [&](XObj *item) {
        auto *hierarchy = dynamic_cast<XChHierarchy *>(item);
        XPtr<XObj> rules;
        if (!hierarchy || hierarchy->GetClamping(&rules) == -1)
            return EWalkStep::Go;
        return ruleSetOfExpressionWalk(rules.Get(), elChartRule, visit);
    });
    if (step != EWalkStep::Go)
        return step;

    if (!charts || !charts->xiRestart())
        return EWalkStep::Go;
    return eachOfExpressionWalk(charts.Get(), [&](XObj *item) {
        CDataUnknown *chart = item->AsDataUnknown();
        XPropAuto<CSplitStyleProp> split(CSplitStyle::mCriterion);
        if (!chart || !chart->GetProp(&split, false) ||
            !(split.GetMembers() & CSplitStyle::mCriterion))
            return EWalkStep::Go;
        auto *expression = dynamic_cast<CExpression *>(split.m_criterion.GetObject());
        if (!expression)
            return EWalkStep::Go;
        return visit(expression, elSubcharting, QString(), false);
    });
}

} // namespace

QString InvalidOwnerName()
{
    return QStringLiteral("--invalid name--");
}

int ForEachExpression(XProject *project, ExpressionCallback callback, void *context)
{
    if (!project || !callback)
        return -1;
    // Only a chart project hands out the collections the walk goes through.
    auto *chartProject = dynamic_cast<XChProject *>(project);
    if (!chartProject)
        return 0;
    const CExpressionVisit visit{callback, context};
    EWalkStep step = formulaFieldsOfExpressionWalk(*chartProject, visit);
    if (step == EWalkStep::Go)
        step = groupsOfExpressionWalk(*chartProject, visit);
    if (step == EWalkStep::Go)
        step = reportsOfExpressionWalk(*chartProject, visit);
    if (step == EWalkStep::Go) {
        XPtr<XIterator> scenarios;
        chartProject->GetScenarios(&scenarios);
        step = eachOfExpressionWalk(scenarios.Get(), [&](XObj *item) {
            auto *scenario = dynamic_cast<XChScenario *>(item);
            return scenario ? scenarioOfExpressionWalk(*scenario, visit) : EWalkStep::Go;
        });
    }
    return step == EWalkStep::Abort ? -1 : 0;
}

} // namespace kvx

#include "ZentrelClient/Model/OrgUnitChartBuilder.h"

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Progress/IProgressDlg.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Texts/DocumentCommandTexts.h"

namespace kvx {
namespace {

namespace dt = nmDocumentText;

/// The org-unit field's type word (a text) and the headcount's (an amount).
constexpr int kOrgUnitFieldType = 257;
constexpr int kHeadcountFieldType = 2308;

/// Every object `list` hands out, held.
std::vector<XPtr<XObj>> orgUnitItems(XIterator *list)
{
    std::vector<XPtr<XObj>> items;
    if (!list)
        return items;
    list->xiRestart();
    for (XObj *item = nullptr; list->xiGetNext(&item);) {
        XPtr<XObj> held;
        held.Attach(item);
        auto *object = dynamic_cast<XObject *>(item);
        if (!(object && object->IsDeleted()))
            items.push_back(held);
    }
    return items;
}

/// The sub-charts directly below `subChart`.
std::vector<XPtr<XObj>> orgUnitChildren(XChSubChart *subChart)
{
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    XPtr<XIterator> children;
    if (!own || !own->GetChildSubCharts(&children))
        return {};
    return orgUnitItems(children.Get());
}

void orgUnitCountBox(CPosition &, void *data)
{
    ++*static_cast<int *>(data);
}

QString orgUnitName(XChSubChart *subChart)
{
    QString name;
    if (subChart && subChart->GetSubChartName(&name))
        return name;
    if (auto *object = dynamic_cast<XObject *>(subChart); object && object->HasName()) {
        XVariant text;
        object->GetDisplayName(text);
        return text.GetText();
    }
    return {};
}

/// The top position of the first chart of the project's first scenario; null without one.
XPtr<XChPosition> orgUnitRoot(XProject *project)
{
    auto *chartProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> scenarios;
    if (chartProject)
        chartProject->GetScenarios(&scenarios);
    for (const XPtr<XObj> &item : orgUnitItems(scenarios.Get())) {
        auto *scenario = dynamic_cast<XChScenario *>(item.Get());
        XPtr<XIterator> charts;
        if (scenario)
            scenario->GetCharts(&charts);
        for (const XPtr<XObj> &each : orgUnitItems(charts.Get())) {
            auto *chart = dynamic_cast<XChart *>(each.Get());
            XPtr<XChSubChart> top;
            XPtr<XChPosition> root;
            if (chart && chart->GetChartSubChart(&top) && top && top->GetTopPosition(&root))
                return root;
            return {};
        }
        return {};
    }
    return {};
}

} // namespace

COrgUnitChartBuilder::SUnit COrgUnitChartBuilder::Snapshot(XChSubChart *top, int depth)
{
    SUnit unit;
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(top));
    if (!own)
        return unit;
    unit.name = orgUnitName(top);
    own->ForEachOwnPosition(&orgUnitCountBox, &unit.positions, true, false);
    if (depth > 0)
        for (const XPtr<XObj> &child : orgUnitChildren(top))
            if (auto *subChart = dynamic_cast<XChSubChart *>(child.Get()))
                unit.children.push_back(Snapshot(subChart, depth - 1));
    return unit;
}

int COrgUnitChartBuilder::DepthBelow(XChSubChart *top)
{
    int deepest = 0;
    for (const XPtr<XObj> &child : orgUnitChildren(top))
        if (auto *subChart = dynamic_cast<XChSubChart *>(child.Get()))
            deepest = std::max(deepest, 1 + DepthBelow(subChart));
    return deepest;
}

int COrgUnitChartBuilder::UnitCount(const SUnit &unit, int depth)
{
    if (depth < 0)
        return 0;
    int count = 1;
    for (const SUnit &child : unit.children)
        count += UnitCount(child, depth - 1);
    return count;
}

COrgUnitChartBuilder::COrgUnitChartBuilder(XProject *project, SUnit source, int depth,
                                           bool headcount)
    : m_project(project)
    , m_source(std::move(source))
    , m_depth(depth)
    , m_headcount(headcount)
{}

COrgUnitChartBuilder::~COrgUnitChartBuilder() = default;

long COrgUnitChartBuilder::NewField(const QString &name, int typeWord)
{
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    XPtr<XChFieldDef> made;
    const int id = project ? project->NewFieldDef(&made, -1) : -1;
    if (id < 0 || !made)
        return -1;
    auto *field = static_cast<XObj *>(made.Get());
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema);
    style.m_schema = typeWord;
    if (IsFailureCode(m_project->ExecuteCommand(XCommand::ForText(field, name))) ||
        IsFailureCode(m_project->ExecuteCommand(XCommand(field, &style))))
        return -1;
    return id;
}

bool COrgUnitChartBuilder::PrepareFields()
{
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    if (!project)
        return false;
    XPtr<XIterator> fields;
    project->GetFieldDefs(&fields);
    for (const XPtr<XObj> &field : orgUnitItems(fields.Get()))
        if (IsFailureCode(m_project->ExecuteCommand(XCommand(field.Get()))))
            return false;
    m_orgUnitField = NewField(documentText(dt::kOrgUnitField), kOrgUnitFieldType);
    if (m_orgUnitField < 0)
        return false;
    if (m_headcount) {
        m_headcountField = NewField(documentText(dt::kHeadcountField), kHeadcountFieldType);
        XChFieldDef *field = nullptr;
        if (m_headcountField < 0 || !m_project->GetFieldDef(m_headcountField, &field) || !field)
            return false;
        XPtr<XChFieldDef> held;
        held.Attach(field);
        XPropAuto<CAmountStyleProp> format(CAmountStyle::mDecimals);
        format.m_decimals = 0;
        if (IsFailureCode(m_project->ExecuteCommand(XCommand(static_cast<XObj *>(field), &format))))
            return false;
    }
    return true;
}

int COrgUnitChartBuilder::BuildOrgUnitChart(DProgress::IProgressDlg *dialog, void *builder)
{
    auto *self = static_cast<COrgUnitChartBuilder *>(builder);
    if (!dialog || !self)
        return -1;
    self->Build(dialog);
    dialog->Finish();
    dialog->Destroy();
    return 0;
}

bool COrgUnitChartBuilder::Build(DProgress::IProgressDlg *dialog)
{
    XPtr<XChPosition> root = orgUnitRoot(m_project.Get());
    CPosition *top = CPosition::Of(static_cast<XObj *>(root.Get()));
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    if (!top || !project || !dialog)
        return false;
    // The template boxes of the fresh chart go, with their people.
    {
        CDoingScope step(project);
        std::vector<XPtr<XChPosition>> templates;
        for (int index = 0, count = top->GetSubordinateCount(nullptr); index < count; ++index) {
            XPtr<XChPosition> box;
            if (top->GetSubordinate(index, &box) && box)
                templates.push_back(box);
        }
        for (const XPtr<XChPosition> &box : templates)
            box->RemoveBranch();
    }
    dialog->SetCaption(documentText(dt::kCreatingOrgUnitChart));
    dialog->SetLimit(UnitCount(m_source, m_depth));
    m_aborted = BuildOrgUnitBranch(top, m_source, m_depth, dialog) < 0;
    // The build is where the new chart starts: nothing of it to undo.
    project->ClearHistory(true, true);
    return !m_aborted;
}

int COrgUnitChartBuilder::BuildOrgUnitBranch(CPosition *parent, const SUnit &unit, int depth,
                                             DProgress::IProgressDlg *dialog)
{
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    if (!project || !parent || !dialog || depth < 0)
        return 0;
    if (dialog->IsAbort())
        return -1;
    XPtr<XChPosition> made;
    {
        CDoingScope step(project);
        parent->AddBox(CPosition::awSubordinate, &made);
    }
    dialog->StepIt();
    CPosition *box = CPosition::Of(static_cast<XObj *>(made.Get()));
    if (!box)
        return 0;
    auto fieldOf = [this](long id) -> XChFieldDef * {
        XChFieldDef *field = nullptr;
        if (id < 0 || !m_project->GetFieldDef(id, &field) || !field)
            return nullptr;
        field->Release(); // the project keeps it
        return field;
    };
    if (CFieldVal *name = box_field_value::ValueOf(box, fieldOf(m_orgUnitField))) {
        XVariant text;
        text.SetText(unit.name);
        m_project->ExecuteCommand(XCommand::ForVariant(dynamic_cast<XObj *>(name), text));
    }
    int total = 0;
    for (const SUnit &child : unit.children) {
        const int below = BuildOrgUnitBranch(box, child, depth - 1, dialog);
        if (below < 0)
            return below;
        total += below;
    }
    CFieldVal *headcount = m_headcountField > -1
                               ? box_field_value::ValueOf(box, fieldOf(m_headcountField))
                               : nullptr;
    if (!headcount)
        return 0;
    total += unit.positions;
    XVariant count;
    count.SetDouble(double(total), xvAmount);
    m_project->ExecuteCommand(XCommand::ForVariant(dynamic_cast<XObj *>(headcount), count));
    return total - 1;
}

} // namespace kvx

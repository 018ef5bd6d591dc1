// Making a chart in a scenario: an empty chart with its own hierarchy, formatted after an
// existing sub-chart when asked, or a copy of a chart, a sub-chart or a branch. The whole
// operation is one undo step and is kept out of the change tracking.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Scenarios/ScenarioChartCopy.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace scenario_chart {

/// The chart style members a new chart takes from its template, and all text style members.
constexpr std::int32_t templateChartStyleMembers = 0x34FC;
constexpr std::int32_t allTextStyleMembers = 0x3FF;

/// Reads property kind `kind` (the given members) from `from` and applies it to `to`.
void copyProp(CDataUnknown *to, CDataUnknown *from, EXProperty kind, std::int32_t members)
{
    XPtr<XProperty> property;
    if (!XCreateProp(&property, kind) || !property)
        return;
    property->SetMembers(members);
    if (from->GetProp(property.Get(), false))
        to->SetProp(property.Get());
}

/// Formats the new chart after the chart `model` that holds the template sub-chart: its chart
/// and text styles, its sub-chart design, its box designs, its rule set and its page drawings.
void formatAfter(CDataUnknown *chart, CDataUnknown *model, CDataFactory &factory)
{
    copyProp(chart, model, xpChartStyle, templateChartStyleMembers);
    copyProp(chart, model, xpTextStyle, allTextStyleMembers);
    scenario_chart_copy::CopyAllOf(
        scenario_chart_copy::ChildOfClass(chart, ciDesignMap, ciSubChart),
        scenario_chart_copy::ChildOfClass(model, ciDesignMap, ciSubChart));
    // The chart makes the box design of a level on demand: each of the model's is made first.
    auto *typed = dynamic_cast<XChart *>(static_cast<XObject *>(chart));
    for (const XPtr<CDataUnknown> &design : ChildObjectsOf(model, ciBoxDesign)) {
        XPtr<XChBoxDesign> own;
        if (typed && typed->GetBoxDesign(design->GetId(), &own) && own)
            scenario_chart_copy::CopyAllOf(scenario_chart_copy::DataOf(own.Get()), design.Get());
    }
    scenario_chart_copy::CopyAllOf(scenario_chart_copy::ChildOfClass(chart, ciClamping, 0),
                                   scenario_chart_copy::ChildOfClass(model, ciClamping, 0));
    XPtr<XIterator> drawings;
    if (auto *modelChart = model ? model->AsChart() : nullptr)
        modelChart->GetFreeDrawings(&drawings);
    XPtr<XObj> element;
    while (drawings && drawings->Next(element)) {
        CDataUnknown *drawing = scenario_chart_copy::DataOf(element.Get());
        if (!drawing)
            continue;
        XPtr<CDataUnknown> made = factory.CreateObject(chart, ciDrawing, drawing->GetId(), nullptr);
        scenario_chart_copy::CopyAllOf(made.Get(), drawing);
    }
}

/// Names a chart that was made and hands it out; answers its id, -1 when none was made.
int handOutChart(const XPtr<XChart> &chart, const QString *name, XPtr<XChart> &out)
{
    CDataUnknown *chartData = scenario_chart_copy::DataOf(chart.Get());
    if (!chartData)
        return -1;
    if (name) {
        XVariant text;
        text.SetText(*name);
        chartData->WriteNotified(text);
    }
    out = chart;
    return chartData->GetId();
}

/// Holds the project's change tracking off for the life of the scope.
class CChartCreationTrackingOff
{
public:
    explicit CChartCreationTrackingOff(CProjectServices *project)
    {
        if (project && project->Steps().GetTracking(&m_tracking))
            m_tracking->SuspendTracking();
        else
            m_tracking.Release();
    }
    ~CChartCreationTrackingOff()
    {
        if (m_tracking)
            m_tracking->ResumeTracking();
    }
    CChartCreationTrackingOff(const CChartCreationTrackingOff &) = delete;
    CChartCreationTrackingOff &operator=(const CChartCreationTrackingOff &) = delete;

private:
    XPtr<XChTracking> m_tracking;
};

/// Each title of `subChart` takes the text style the chart's sub-chart design gives its type
/// as its own, so that the new chart's titles look as the design says even where the design
/// came after them.
void titlesKeepTheirDesignLook(CSubChart *subChart)
{
    if (!subChart)
        return;
    XPtr<XIterator> titles;
    subChart->GetSubTitles(&titles);
    XPtr<XObj> element;
    while (titles && titles->Next(element)) {
        auto *title = ExactCast<CSubTitle>(element.Get());
        if (!title)
            continue;
        XPropAuto<CTextStyleProp> look(CTextStyle::AllMembers);
        bool read = false;
        {
            // Only while the project is in design mode does a title answer its design's look.
            sub_chart_support::CDocumentModeScope design(title, sub_chart_support::designMode);
            read = title->GetProp(&look, false);
        }
        if (read)
            title->SetProp(&look);
    }
}

} // namespace scenario_chart

int CScenario::CreateChart(XPtr<XChart> *out, XObj *source, XObj *reference, const QString *name,
                           bool single)
{
    XPtr<XChart> local;
    XPtr<XChart> &made = out ? *out : local;
    made.Release();
    CDataFactory *factory = model_services::FactoryOf(this);
    XChProject *project = factory ? ChProjectOf(factory) : nullptr;
    if (!factory || !project)
        return -1;
    CDoingScope step(project);
    scenario_chart::CChartCreationTrackingOff untracked(ProjectOf(this));
    const int id = makeChart(made, source, reference, name, single, *factory, *project);
    // A part that failed takes the whole step back with the chart: no chart is handed out.
    if (id != -1 && IsCommandError(factory->GetResult())) {
        made.Release();
        return -1;
    }
    return id;
}

int CScenario::makeChart(XPtr<XChart> &made, XObj *source, XObj *reference, const QString *name,
                         bool single, CDataFactory &factory, XChProject &project)
{
    if (CDataUnknown *from = scenario_chart_copy::DataOf(source)) {
        CScenarioChartCopy copies(*this, factory);
        XPtr<XChart> chart;
        switch (from->GetClassId()) {
        case ciChart:
            chart = copies.FromChart(from, scenario_chart_copy::DataOf(reference), single);
            break;
        case ciSubChart:
            chart = copies.FromSubChart(from->AsSubChart(), single);
            break;
        case ciPosition:
            chart = copies.FromBranch(from->AsBox(), single);
            break;
        default:
            break; // nothing else can be copied into a chart
        }
        return scenario_chart::handOutChart(chart, name, made);
    }

    XPtr<XChHierarchy> hierarchy;
    if (CreateHierarchy(&hierarchy) == -1 || !hierarchy)
        return -1;
    XPtr<XChart> chart;
    if (hierarchy->CreateChart(&chart) == -1 || !chart)
        return -1;
    CDataUnknown *chartData = scenario_chart_copy::DataOf(chart.Get());

    CDataUnknown *model = nullptr;
    if (CDataUnknown *templateSubChart = scenario_chart_copy::DataOf(reference);
        templateSubChart && templateSubChart->GetClassId() == ciSubChart)
        model = scenario_chart_copy::EnclosingOfClass(templateSubChart->GetHolder(), ciChart);
    if (model) {
        scenario_chart::formatAfter(chartData, model, factory);
        // The new chart's main sub-chart takes the template sub-chart's own look.
        XPtr<XChSubChart> main;
        if (chart->GetChartSubChart(&main) && main) {
            CPropCopier look;
            look.propcpy(static_cast<XObj *>(main.Get()), reference, nullptr);
            scenario_chart::titlesKeepTheirDesignLook(CSubChart::Of(main.Get()));
        }
    }

    XPtr<XChSubChart> first;
    if (single && chart->GetChartSubChart(&first) && first) {
        static const QString firstName = annot::EngineText(annot::textFirstSubChart);
        project.ExecuteCommand(XCommand::ForText(static_cast<XObj *>(first.Get()), firstName));
        // The chart starts with one box below its top.
        CSubChart *main = CSubChart::Of(first.Get());
        if (CHierarchy *own = CHierarchy::Of(hierarchy.Get()); own && main && main->Root())
            CHierarchyEdit(*own).AddSubordinate(nullptr, main->Root(), -1);
    }
    return scenario_chart::handOutChart(chart, name, made);
}

} // namespace kvx

#include "Corvalin/Scenarios/ScenarioChartCopy.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/BranchCopy.h"
#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Copy/ChartIntoChartCopy.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Copy/SubChartCopy.h"
#include "Corvalin/Designs/SetBoxDesigns.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"

#include <cstdint>

namespace kvx {

namespace scenario_chart_copy {

XObj *objOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

CDataUnknown *DataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

CDataUnknown *chartDataOf(const XPtr<XChart> &chart)
{
    return DataOf(chart.Get());
}

CDataUnknown *EnclosingOfClass(CDataUnknown *object, int classId)
{
    for (CDataUnknown *up = object; up; up = up->GetHolder()) {
        if (up->GetClassId() == classId)
            return up;
    }
    return nullptr;
}

CDataUnknown *ChildOfClass(CDataUnknown *holder, int classId, int id)
{
    XPtr<XObj> found;
    if (!holder || !holder->FindChild(classId, id, &found))
        return nullptr;
    return DataOf(found.Get());
}

void CopyAllOf(CDataUnknown *target, CDataUnknown *source)
{
    if (!target || !source)
        return;
    CFullCopy copy(objOf(target));
    copy.CopyFrom(objOf(source));
}

CDataUnknown *hierarchyRulesOf(CDataUnknown *chart)
{
    CHierarchy *hierarchy = chart ? FindHierarchy(chart->GetHolder()) : nullptr;
    return hierarchy ? hierarchy->RuleSet() : nullptr;
}

/// The chart's main sub-chart; null when it has none.
CSubChart *mainSubChartOf(XChart *chart)
{
    XPtr<XChSubChart> main;
    if (!chart || !chart->GetChartSubChart(&main))
        return nullptr;
    return CSubChart::Of(main.Get());
}

} // namespace scenario_chart_copy

namespace sccopy = scenario_chart_copy;

CScenarioChartCopy::CScenarioChartCopy(CScenario &scenario, CDataFactory &factory)
    : m_scenario(scenario)
    , m_factory(factory)
{}

XPtr<XChart> CScenarioChartCopy::FromChart(CDataUnknown *source, CDataUnknown *reference,
                                           bool single)
{
    XPtr<XChart> made;
    if (reference && reference == source) {
        CHierarchy *hierarchy = FindHierarchy(source->GetHolder());
        if (hierarchy)
            hierarchy->CreateChart(&made);
    } else {
        made = newChart();
    }
    CDataUnknown *chart = sccopy::chartDataOf(made);
    if (!chart)
        return {};
    CChartIntoChartCopy copy(sccopy::objOf(chart));
    if (copy.CopyFromChart(sccopy::objOf(source)) != CChartIntoChartCopy::EResult::Copied) {
        // A chart of another scenario is not copied: no empty chart stands for the copy.
        CDataUnknown *hierarchy = chart->GetHolder();
        deleteObject(hierarchy && hierarchy != source->GetHolder() ? hierarchy : chart);
        return {};
    }
    if (single) {
        if (auto *typed = chart ? chart->AsChart() : nullptr)
            typed->RemoveExtraSubCharts();
    }
    return made;
}

XPtr<XChart> CScenarioChartCopy::FromSubChart(CSubChart *source, bool single)
{
    CDataUnknown *model = sccopy::EnclosingOfClass(source, ciChart);
    if (!model)
        return {};
    XPtr<XChart> temporary;
    XPtr<XChSubChart> origin(source);
    if (single) {
        temporary = temporaryCopyOf(model);
        CDataUnknown *copied = sccopy::chartDataOf(temporary);
        auto *typed = copied ? copied->AsChart() : nullptr;
        origin.Release();
        // The main sub-chart carries its chart's id: its copy carries the copy's.
        const int id =
            source->GetId() == model->GetId() && typed ? typed->GetId() : source->GetId();
        if (typed && !typed->FindSubChart(id, &origin)) {
            CDataUnknown *child = sccopy::ChildOfClass(copied, ciSubChart, id);
            origin = XPtr<XChSubChart>(child ? child->AsSubChart() : nullptr);
        }
        // The sub-charts nested below the origin stay behind.
        CSubChart *kept = CSubChart::Of(origin.Get());
        XPtr<XIterator> nested;
        while (kept && kept->GetChildSubCharts(&nested) && nested && nested->Count() > 0) {
            nested->Reset();
            XPtr<XObj> first;
            if (!nested->Next(first) || !sccopy::DataOf(first.Get()))
                break;
            XPtr<CDataUnknown> child(sccopy::DataOf(first.Get()));
            deleteObject(child.Get());
            if (!child->IsDeleted())
                break; // a sub-chart that does not go would hold the loop forever
        }
    }
    XPtr<XChart> made = newChart();
    CDataUnknown *chart = sccopy::chartDataOf(made);
    CSubChart *target = sccopy::mainSubChartOf(made.Get());
    if (chart && target && origin) {
        copyChartLevel(model, chart);
        CSubChartCopy copy(static_cast<XObject *>(target));
        copy.CopyFromSubChart(sccopy::objOf(origin->AsDataUnknown()));
        kvxutils::SetBoxDesigns(target, nullptr, nullptr, false);
    }
    deleteObject(sccopy::chartDataOf(temporary));
    return chart ? made : XPtr<XChart>();
}

XPtr<XChart> CScenarioChartCopy::FromBranch(CPosition *source, bool single)
{
    CDataUnknown *model = sccopy::EnclosingOfClass(source, ciChart);
    if (!model)
        return {};
    XPtr<XChart> temporary;
    CPosition *origin = source;
    if (single) {
        temporary = temporaryCopyOf(model);
        CDataUnknown *copied = sccopy::chartDataOf(temporary);
        if (auto *typed = copied ? copied->AsChart() : nullptr)
            typed->RemoveExtraSubCharts();
        origin = copied ? source->FindTwin(copied) : nullptr;
    }
    XPtr<XChart> made = newChart();
    CDataUnknown *chart = sccopy::chartDataOf(made);
    CSubChart *target = sccopy::mainSubChartOf(made.Get());
    if (chart && target && origin) {
        copyChartLevel(model, chart);
        XPtr<XChSubChart> shownIn;
        source->GetSubChart(&shownIn);
        if (CDataUnknown *look = sccopy::DataOf(shownIn.Get())) {
            CPropCopier copier;
            copier.propcpy(static_cast<XObject *>(target), sccopy::objOf(look), nullptr);
        }
        CBranchCopy copy(sccopy::objOf(target->Root()));
        copy.CopyBranch(origin, true, true);
        kvxutils::SetBoxDesigns(target, nullptr, nullptr, false);
    }
    deleteObject(sccopy::chartDataOf(temporary));
    return chart ? made : XPtr<XChart>();
}

XPtr<XChart> CScenarioChartCopy::newChart()
{
    XPtr<XChart> made;
    m_scenario.CreateChart(&made, nullptr, nullptr, nullptr, false);
    return made;
}

XPtr<XChart> CScenarioChartCopy::temporaryCopyOf(CDataUnknown *model)
{
    CHierarchy *hierarchy = FindHierarchy(model->GetHolder());
    XPtr<XChart> made;
    if (!hierarchy || hierarchy->CreateChart(&made) == -1 || !made)
        return {};
    CChartIntoChartCopy copy(static_cast<XObj *>(made.Get()));
    copy.CopyFromChart(sccopy::objOf(model));
    return made;
}

void CScenarioChartCopy::copyChartLevel(CDataUnknown *from, CDataUnknown *to)
{
    sccopy::CopyAllOf(sccopy::hierarchyRulesOf(to), sccopy::hierarchyRulesOf(from));
    sccopy::CopyAllOf(sccopy::ChildOfClass(to, ciDesignMap, ciSubChart),
                      sccopy::ChildOfClass(from, ciDesignMap, ciSubChart));
    sccopy::CopyAllOf(sccopy::ChildOfClass(to, ciClamping, 0),
                      sccopy::ChildOfClass(from, ciClamping, 0));
    auto *source = from ? from->AsChart() : nullptr;
    if (!source)
        return;
    XPtr<XObj> linked;
    const struct
    {
        int tag;
        int id;
    } links[] = {{58, source->GetProfile(&linked)},
                 {74, source->GetReport(&linked)},
                 {90, source->GetIndex(&linked)}};
    for (const auto &link : links) {
        const std::int32_t id = link.id;
        to->SetFieldValue(link.tag, &id, 0);
    }
}

void CScenarioChartCopy::deleteObject(CDataUnknown *object)
{
    if (object && !object->IsDeleted())
        m_factory.DeleteObject(object);
}

} // namespace kvx

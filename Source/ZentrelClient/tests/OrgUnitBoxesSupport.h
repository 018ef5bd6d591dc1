#pragma once
// The org-unit chart's tests: what a made org-unit chart holds, read back through the model.

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

namespace kvx::test {

/// The boxes of the first chart of `project`, depth first, as (org unit, headcount or -1).
inline std::vector<std::pair<QString, double>> orgUnitBoxes(XProject *project)
{
    std::vector<std::pair<QString, double>> boxes;
    CCmnFieldDefList fields(project);
    CCmnFieldDef *unit = fields.FindByName(QStringLiteral("OrgUnit Field"));
    CCmnFieldDef *headcount = fields.FindByName(QStringLiteral("Headcount"));
    auto *chartProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> scenarios, charts;
    XPtr<XObj> scenario, chart;
    if (!unit || !chartProject)
        return boxes;
    chartProject->GetScenarios(&scenarios);
    if (!scenarios || !scenarios->Next(scenario))
        return boxes;
    dynamic_cast<XChScenario *>(scenario.Get())->GetCharts(&charts);
    XPtr<XChSubChart> top;
    if (!charts || !charts->Next(chart) || !dynamic_cast<XChart *>(chart.Get())->GetChartSubChart(&top))
        return boxes;
    struct Walk
    {
        std::vector<std::pair<QString, double>> *out;
        XChFieldDef *unit;
        XChFieldDef *headcount;
    } walk{&boxes, unit->GetField(), headcount ? headcount->GetField() : nullptr};
    CSubChart::Of(static_cast<XObj *>(top.Get()))
        ->ForEachOwnPosition(
            [](CPosition &box, void *data) {
                auto &w = *static_cast<Walk *>(data);
                CFieldVal *name = box_field_value::ValueOf(&box, w.unit);
                CFieldVal *count = w.headcount ? box_field_value::ValueOf(&box, w.headcount)
                                               : nullptr;
                const XVariant countValue = count ? count->StoredValue() : XVariant();
                w.out->emplace_back(name ? name->StoredValue().GetText() : QString(),
                                    countValue.GetKind() == xvAmount ? countValue.GetDouble()
                                                                     : -1.0);
            },
            &walk, true, false);
    return boxes;
}

} // namespace kvx::test

#include "Tessarin/AutoText/HFModel.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/DrawingLocale.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

namespace kvx::hf_model {

QString InvalidName()
{
    return QStringLiteral("--invalid name--");
}

CSubChart *SubChartOf(XChSubChart *subChart)
{
    return dynamic_cast<CSubChart *>(subChart);
}

CChart *ChartOf(CSubChart *subChart)
{
    if (!subChart)
        return nullptr;
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    return dynamic_cast<CChart *>(chart.Get());
}

std::vector<CSubChart *> SubChartsOf(CChart *chart)
{
    std::vector<CSubChart *> out;
    if (!chart)
        return out;
    XPtr<XIterator> walk;
    chart->GetSubCharts(&walk);
    XPtr<XObj> item;
    while (walk && walk->Next(item)) {
        if (auto *subChart = dynamic_cast<CSubChart *>(item.Get()))
            out.push_back(subChart);
    }
    return out;
}

CSubChart *ParentOf(CSubChart *subChart)
{
    if (!subChart)
        return nullptr;
    XPtr<CSubChart> parent;
    XPtr<XChPosition> link;
    subChart->GetParentSubChart(&parent, &link);
    return parent.Get() == subChart ? nullptr : parent.Get();
}

int ChildPosition(CSubChart *parent, CSubChart *child)
{
    XPtr<XIterator> walk;
    if (!parent || !parent->GetChildSubCharts(&walk) || !walk)
        return 0;
    XPtr<XObj> item;
    for (int position = 1; walk->Next(item); ++position) {
        if (dynamic_cast<CSubChart *>(item.Get()) == child)
            return position;
    }
    return 0;
}

QString SubChartName(CSubChart *subChart)
{
    QString name;
    if (subChart && subChart->GetSubChartName(&name) && !name.isEmpty())
        return name;
    return subChart && !subChart->NameText().isEmpty() ? subChart->NameText() : InvalidName();
}

QString ChartName(CChart *chart)
{
    if (!chart || chart->NameText().isEmpty())
        return InvalidName();
    return chart->NameText();
}

XChProject *ProjectOf(XChSubChart *subChart)
{
    return dynamic_cast<XChProject *>(subChart ? XGetProject(subChart) : nullptr);
}

const XLocaleInfo &LocaleOf(XChSubChart *subChart)
{
    return drawing_locale::LocaleOf(subChart ? subChart->AsDataUnknown() : nullptr);
}

} // namespace kvx::hf_model

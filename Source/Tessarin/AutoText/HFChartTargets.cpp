#include "Tessarin/AutoText/HFChartTargets.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Tessarin/AutoText/HFModel.h"

#include <algorithm>

namespace kvx {

CHFPageNumberTarget::CHFPageNumberTarget()
    : CHFTarget(attPageNumber, u"PageNumber")
{}

void CHFPageNumberTarget::GetTagValue(QString &out, unsigned short, XChSubChart *subChart) const
{
    CSubChart *self = hf_model::SubChartOf(subChart);
    if (!self)
        return;
    const std::vector<CSubChart *> all = hf_model::SubChartsOf(hf_model::ChartOf(self));
    const auto found = std::find(all.begin(), all.end(), self);
    if (found != all.end())
        out = QString::number(found - all.begin() + 1);
}

CHFPagesTarget::CHFPagesTarget()
    : CHFTarget(attPages, u"Pages")
{}

void CHFPagesTarget::GetTagValue(QString &out, unsigned short, XChSubChart *subChart) const
{
    CSubChart *self = hf_model::SubChartOf(subChart);
    if (CChart *chart = hf_model::ChartOf(self))
        out = QString::number(hf_model::SubChartsOf(chart).size());
}

CHFSubchartTarget::CHFSubchartTarget()
    : CHFTarget(attSubchart, u"Subchart")
{}

void CHFSubchartTarget::GetTagValue(QString &out, unsigned short, XChSubChart *subChart) const
{
    out.clear();
    if (CSubChart *self = hf_model::SubChartOf(subChart))
        out = hf_model::SubChartName(self);
}

CHFSubchartPathTarget::CHFSubchartPathTarget()
    : CHFTarget(attSubchartPath, u"SubchartPath")
{}

void CHFSubchartPathTarget::GetTagValue(QString &out, unsigned short,
                                        XChSubChart *subChart) const
{
    out.clear();
    // A parent chain is finite in a sound model; the bound keeps a damaged one from looping.
    int steps = 0;
    for (CSubChart *at = hf_model::SubChartOf(subChart); at && steps < 10000;
         at = hf_model::ParentOf(at), ++steps)
        out = out.isEmpty() ? hf_model::SubChartName(at)
                            : hf_model::SubChartName(at) + u'/' + out;
}

CHFChartTarget::CHFChartTarget()
    : CHFTarget(attChart, u"ChartPath")
{}

void CHFChartTarget::GetTagValue(QString &out, unsigned short, XChSubChart *subChart) const
{
    out.clear();
    if (CSubChart *self = hf_model::SubChartOf(subChart))
        out = hf_model::ChartName(hf_model::ChartOf(self));
}

CHFGroupTarget::CHFGroupTarget()
    : CHFTarget(attGroup, u"Group")
{}

void CHFGroupTarget::GetTagValue(QString &out, unsigned short, XChSubChart *subChart) const
{
    out.clear();
    if (!hf_model::ChartOf(hf_model::SubChartOf(subChart)))
        return;
    out = QString(12, QChar(0x00A0));
}

CHFSubchartNumTarget::CHFSubchartNumTarget()
    : CHFTarget(attSubchartNum, u"SubchartNum")
{}

void CHFSubchartNumTarget::GetTagValue(QString &out, unsigned short,
                                       XChSubChart *subChart) const
{
    out.clear();
    CSubChart *self = hf_model::SubChartOf(subChart);
    if (!self)
        return;
    int start = 1;
    int step = 1;
    if (CChart *chart = hf_model::ChartOf(self)) {
        CChartStyle style(CChartStyle::mNumbering);
        if (chart_access::GetChartStyle(chart, style)) {
            start = style.EffectiveNumberBase();
            step = style.EffectiveNumberStep();
        }
    }
    auto prepend = [&out](int number) {
        out = out.isEmpty() ? QString::number(number) : QString::number(number) + u'.' + out;
    };
    int steps = 0;
    for (CSubChart *at = self; at && steps < 10000; ++steps) {
        CSubChart *parent = hf_model::ParentOf(at);
        if (!parent) {
            prepend(start);
            break;
        }
        if (const int position = hf_model::ChildPosition(parent, at))
            prepend(position * step);
        at = parent;
    }
}

} // namespace kvx

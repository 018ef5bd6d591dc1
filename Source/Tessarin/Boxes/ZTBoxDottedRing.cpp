// CZTBoxDottedRing: the walk around a box's dotted ring, the list lines of its other members
// and their alphabetical order.

#include "Tessarin/Boxes/ZTBoxDottedRing.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Boxes/DotReportModel_p.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ElementHost.h"

#include <algorithm>
#include <unordered_set>

namespace kvx {

namespace {

bool ringMemberIntermediate(XChPosition *position)
{
    return HasPosFlag(position->GetFlags(false), EPosFlagTest::Intermediate);
}

bool ringMemberInSubChart(XChPosition *position, XChSubChart *subChart)
{
    XPtr<XObj> holder;
    return position && subChart && position->GetSubChart(&holder) &&
           holder.Get() == static_cast<XObj *>(subChart);
}

} // namespace

bool CZTBoxDottedRing::visitRing(DottedRingVisit visit, void *data) const
{
    XChPosition *start = m_box.GetRecord();
    if (!start)
        return false;
    const long startId = start->GetID();
    // The ring closes at the start. One that breaks off, or runs back into a member other
    // than the start, ends where that shows: each member is met at most once.
    std::unordered_set<XChPosition *> met{start};
    XPtr<XChPosition> at(start);
    for (;;) {
        XPtr<XChPosition> next, partner;
        if (!dot_report_model::NextInRing(at.Get(), &next, &partner))
            return false;
        if (next->GetID() == startId || !met.insert(next.Get()).second)
            return false;
        at = next;
        if (!ringMemberIntermediate(at.Get()) && visit(at.Get(), partner.Get(), data))
            return true;
    }
}

XChPosition *CZTBoxDottedRing::GetNextDottedPosition(int n) const
{
    struct Walk
    {
        int wanted;
        int count = 0;
        XChPosition *found = nullptr;
        XChPosition *partner = nullptr;
    } walk{n};
    const bool found = visitRing(
        [](XChPosition *member, XChPosition *partner, void *data) {
            auto &w = *static_cast<Walk *>(data);
            if (w.count++ != w.wanted)
                return false;
            w.found = member;
            w.partner = partner;
            return true;
        },
        &walk);
    if (!found)
        return nullptr;
    // A member shown in another sub-chart stands for its clone partner when that one is shown
    // here.
    XChSubChart *own = m_box.GetChart() ? m_box.GetChart()->GetXSubChart() : nullptr;
    if (!ringMemberInSubChart(walk.found, own) && ringMemberInSubChart(walk.partner, own))
        return walk.partner;
    return walk.found;
}

int CZTBoxDottedRing::GetAllDottedCount() const
{
    int count = 0;
    visitRing(
        [](XChPosition *, XChPosition *, void *data) {
            ++*static_cast<int *>(data);
            return false;
        },
        &count);
    return count;
}

void CZTBoxDottedRing::GetAllDottedPositions(QStringList &lines) const
{
    IElementHost *chart = m_box.GetChart();
    if (!chart)
        return;
    CChartStyle style(CChartStyle::mDottedReferences);
    XChart *model = chart->GetXChart();
    if (!model || !chart_access::GetChartStyle(model->AsDataUnknown(), style))
        style = CChartStyle(CChartStyle::mDottedReferences);
    struct Lines
    {
        QStringList &out;
        XObj *first;
        XObj *second;
    } walk{lines, style.m_firstDottedReference.Get(), style.m_secondDottedReference.Get()};
    visitRing(
        [](XChPosition *member, XChPosition *, void *data) {
            auto &w = *static_cast<Lines *>(data);
            w.out.append(dot_report_model::LineText(dot_report_model::SuperiorOf(member),
                                                    w.first, w.second));
            return false;
        },
        &walk);
}

void CZTBoxDottedRing::SortStrings(QStringList &names, std::vector<int> &order)
{
    const int count = int(names.size());
    order.resize(count);
    for (int i = 0; i < count; ++i)
        order[i] = i;
    // Stable: names equal but for case keep their order, as exchanging only neighbours that
    // compare greater would leave them, in n log n instead of n squared comparisons.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return QString::compare(names[a], names[b], Qt::CaseInsensitive) < 0;
    });
    QStringList sorted;
    sorted.reserve(count);
    for (int index : order)
        sorted.append(names[index]);
    names = std::move(sorted);
}

int CZTBoxDottedRing::GetAlphabeticOrder(int i) const
{
    QStringList lines;
    GetAllDottedPositions(lines);
    if (i < 0 || i >= lines.size())
        return i;
    std::vector<int> order;
    SortStrings(lines, order);
    return order[i];
}

} // namespace kvx

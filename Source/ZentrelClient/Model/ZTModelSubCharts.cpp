// The chart model's operations on sub-charts: a branch broken off onto a sub-chart of its own,
// a sub-chart's name, the size of its page and where the chart lies on that page.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/ChartView/XObjList.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ChartLayoutSteps.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

/// Whether the user has new sub-charts laid out afresh (the program's option, on by default).
bool ModelSubChartsOptimiseNew()
{
    return zt::platform::getProfileInt(QStringLiteral("Options"),
                                       QStringLiteral("OptimizeLayoutMode"), 1) != 0;
}

/// The page size kept for `subChart`; (0, 0) when it keeps none.
CDSize ModelSubChartsPage(XChSubChart *subChart)
{
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    XPropAuto<CSubChartStyleProp> style(CSubChartStyle::mPageSize);
    if (!own || !own->GetSubChartStyle(style) || !(style.GetMembers() & CSubChartStyle::mPageSize))
        return {};
    return {style.m_pageSize[0], style.m_pageSize[1]};
}

std::vector<XPtr<XChSubChart>> ModelSubChartsOf(CChart &chart)
{
    std::vector<XPtr<XChSubChart>> subCharts;
    XPtr<XIterator> list;
    chart.GetSubCharts(&list);
    XPtr<XObj> element;
    while (list && list->Next(element)) {
        if (XPtr<XChSubChart> subChart{element.Get()})
            subCharts.push_back(subChart);
    }
    return subCharts;
}

} // namespace

XPtr<XChSubChart> CZTModel::InsertSubChartBreak(XChPosition *box, int, const QString *name,
                                                bool keepLayout)
{
    XPtr<XChSubChart> made;
    CPosition *own = CPosition::Of(box);
    if (!own || !CChartEditStep::Editable(*this) || !CChartEditStep::Owns(*this, box) ||
        !own->CanCreateSubChart(true))
        return made;
    CChartEditStep step(*this, nmChartStep::kInsertSubChartBreak);
    XPtr<XChSubChart> old;
    own->GetSubChart(&old);
    if (!own->CreateSubChart(&made, keepLayout) || !made || !step.Ok()) {
        step.Cancel();
        return {};
    }
    XPtr<XChPosition> top;
    auto *key = dynamic_cast<XObject *>(made.Get());
    if (made->GetTopPosition(&top) && top && key && ModelSubChartsOptimiseNew()) {
        CZentrelDocBase *document = GetDocument();
        CZTView *view = document ? document->GetCurrentView() : nullptr;
        CTessarin *shown = view ? view->GetTessarin() : nullptr;
        if (shown && shown->GetXSubChart() == made.Get()) {
            shown->LayoutSteps().OptimizeLayout(nullptr);
            shown->RemoveSubchartFromOptimizeLayout();
        } else {
            CChartOptimizeQueue::AddSubchartToOptimizeLayout(GetProject(), key->GetKey64());
        }
    }
    QString title = name ? *name : QString();
    if (title.isEmpty()) {
        CSubChart *oldOwn = CSubChart::Of(static_cast<XObj *>(old.Get()));
        CChart *chart = oldOwn ? oldOwn->OwnerChart() : nullptr;
        const auto count = chart ? ModelSubChartsOf(*chart).size() : 0;
        title = chartStepName(nmChartStep::kNewSubChartName)
                    .replace(QLatin1String("%d"), QString::number(count));
    }
    if (!RenameSubChart(title, made.Get()) || !FitPageSize({old.Get(), made.Get()}, CDSize(0, 0)) ||
        !step.Conclude(2))
        return {};
    return made;
}

bool CZTModel::RejoinSubChart(XChSubChart *subChart)
{
    if (!subChart)
        return false;
    nmZTUI::View::CXObjList targets;
    targets.AddTail(static_cast<XObj *>(subChart));
    CZTCommand remove(static_cast<XIterator *>(&targets), nullptr, 2);
    remove.m_kind = ckDelete;
    return ExecuteCommand(remove) == 0;
}

bool CZTModel::RenameSubChart(const QString &name, XChSubChart *subChart)
{
    if (name.isEmpty() || !CSubChart::Of(static_cast<XObj *>(subChart)) ||
        !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, static_cast<XObj *>(subChart)))
        return false;
    // A name is one line: every line break becomes two spaces.
    QString oneLine = name;
    oneLine.replace(QLatin1String("\r\n"), QLatin1String("  "))
        .replace(QLatin1Char('\r'), QLatin1String("  "))
        .replace(QLatin1Char('\n'), QLatin1String("  "));
    CChartEditStep step(*this, nmChartStep::kRenameSubChart);
    XVariant text;
    text.SetText(oneLine);
    step.Run(CZTCommand(&text, static_cast<XObj *>(subChart), nullptr, 0));
    return step.Conclude();
}

bool CZTModel::FitPageSize(const std::vector<XChSubChart *> &subCharts, const CDSize &minimum)
{
    if (subCharts.empty() || !CChartEditStep::Editable(*this))
        return false;
    CDSize largest = minimum;
    for (XChSubChart *subChart : subCharts) {
        if (!CSubChart::Of(static_cast<XObj *>(subChart)) ||
            !CChartEditStep::Owns(*this, static_cast<XObj *>(subChart)))
            return false;
        const CDSize page = ModelSubChartsPage(subChart);
        largest = CDSize(std::max(largest.cx, page.cx), std::max(largest.cy, page.cy));
    }
    CChartEditStep step(*this, nmChartStep::kPageSize);
    for (XChSubChart *subChart : subCharts) {
        if (!SetPageSize(subChart, largest, nullptr))
            break;
    }
    return step.Conclude();
}

bool CZTModel::FitPageSizeOfChart(XChart *chart)
{
    CChart *own = chart ? CChart::Of(static_cast<XObj *>(chart)) : nullptr;
    if (!own || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, static_cast<XObj *>(chart)))
        return false;
    const std::vector<XPtr<XChSubChart>> subCharts = ModelSubChartsOf(*own);
    std::vector<XChSubChart *> list;
    bool anyPage = false;
    for (const XPtr<XChSubChart> &subChart : subCharts) {
        const CDSize page = ModelSubChartsPage(subChart.Get());
        anyPage = anyPage || page.cx > 0 || page.cy > 0;
        list.push_back(subChart.Get());
    }
    if (!anyPage)
        return true; // nothing has a page to fit
    return FitPageSize(list, CDSize(0, 0));
}

bool CZTModel::SetPageSize(XChSubChart *subChart, const CDSize &size, void *context)
{
    if (!CSubChart::Of(static_cast<XObj *>(subChart)) || !std::isfinite(size.cx) ||
        !std::isfinite(size.cy) || size.cx < 0 || size.cy < 0 || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, static_cast<XObj *>(subChart)))
        return false;
    XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mPageSize);
    page.m_pageSize = {size.cx, size.cy};
    CChartEditStep step(*this, nmChartStep::kPageSize, context);
    step.Apply(page, static_cast<XObj *>(subChart), context, 6);
    return step.Conclude();
}

bool CZTModel::SetChartOffset(XChSubChart *subChart, double x, double y, bool keepX, bool keepY,
                              void *context)
{
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    if (!own || !std::isfinite(x) || !std::isfinite(y) || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, static_cast<XObj *>(subChart)))
        return false;
    XPropAuto<CSubChartStyleProp> place(CSubChartStyle::mChartOffset | CSubChartStyle::mCentreHorz |
                                        CSubChartStyle::mCentreVert);
    own->GetSubChartStyle(place);
    place.MoveChart(x, y, keepX, keepY);
    place.SetMembers(CSubChartStyle::mChartOffset | (keepX ? CSubChartStyle::mCentreHorz : 0) |
                     (keepY ? CSubChartStyle::mCentreVert : 0));
    CChartEditStep step(*this, nmChartStep::kChartOffset, context);
    step.Apply(place, static_cast<XObj *>(subChart), context, 2);
    return step.Conclude();
}

} // namespace kvx

// The chart model's first box of an empty chart: the root box under the sub-chart's top.

#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

bool CZTModel::InsertRootPosition(XChSubChart *subChart, XPtr<XChPosition> *out)
{
    if (out)
        out->Release();
    XPtr<XChPosition> top;
    if (!subChart || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, static_cast<XObj *>(subChart)) ||
        !subChart->GetTopPosition(&top) || !top)
        return false;
    CPosition *own = CPosition::Of(top.Get());
    if (!own || !own->CanAddBox(CPosition::awSubordinate))
        return false;
    CChartEditStep step(*this, nmChartStep::kCreateNewBox);
    XPtr<XChPosition> made;
    if (!own->AddBox(CPosition::awSubordinate, &made) || !made || !step.Ok()) {
        step.Cancel();
        return false;
    }
    if (!step.Conclude())
        return false;
    if (out)
        *out = made;
    return true;
}

bool CZTModel::ExtendTopPosition(XChart *chart)
{
    XPtr<XChSubChart> main;
    XPtr<XChPosition> top;
    if (!chart || !chart->GetChartSubChart(&main) || !main || !main->GetTopPosition(&top) ||
        !top)
        return false;
    // The chart keeps one box to work from: only a main sub-chart left without any gets one.
    XPtr<XIterator> children;
    if (top->GetChildren(&children) && children && children->Count() > 0)
        return false;
    XPtr<XChPosition> assistant;
    if (top->GetAssistant(&assistant) && assistant)
        return false;
    XPtr<XChPosition> made;
    return InsertRootPosition(main.Get(), &made) && made;
}

} // namespace kvx

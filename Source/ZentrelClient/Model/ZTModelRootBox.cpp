// The chart model's first box of an empty chart: the root box under the sub-chart's top.

#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChChart.h"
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

} // namespace kvx

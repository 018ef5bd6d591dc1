// The chart's services over its box tree that belong to the chart itself: the dotted-line
// rings.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTreeDottedLines.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ModelServices.h"

namespace kvx {

CChartTreeDottedLines &CChart::DottedLines()
{
    if (!m_dottedLines)
        m_dottedLines = std::make_unique<CChartTreeDottedLines>(this);
    return *m_dottedLines;
}

void CChart::ClearDottedLines()
{
    CDataFactory *own = factory();
    // Without recording, the removals would be recorded one by one for nothing.
    const bool quietly = !own || own->IsRecordingOff() || model_services::IsReplayingHistory(this);
    DottedLines().Clear(quietly);
}

void CChart::LinkPendingDottedLines()
{
    DottedLines().LinkPending();
}

} // namespace kvx

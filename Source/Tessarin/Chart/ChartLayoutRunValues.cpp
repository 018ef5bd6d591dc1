// The layout kept after a step that wrote only values: a box whose value changed shows new
// content, but when it measures exactly as the last whole run measured it and nothing else in
// the chart reads the value, a run would lay every box, connector and page out as that run did.
// Every condition is checked, and a chart that meets one of them not takes the whole run.

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Chart/ChartLayoutRun.h"
#include "Tessarin/Chart/ChartLayoutRun_p.h"
#include "Tessarin/LayoutRun/LayoutKeep.h"
#include "Tessarin/Model/ChartModel_p.h"
#include "Tessarin/Views/LayoutInfo.h"

namespace kvx {

bool CChartLayoutRun::KeepAfterValueEdits(CLayoutInfo &info, const std::vector<CZTBox *> &boxes)
{
    CLayoutKeep *keep = m_chart.m_layoutSteps.m_layoutKeep.get();
    if (boxes.empty() || !keep || keep->MeasuringRun() == 0 || m_chart.m_outline.LayoutRun() != 0 ||
        !m_chart.m_root || m_chart.Flags().HasMRBBoxes() || m_chart.Flags().HasFreeFormBoxes() ||
        ChartModelValuesReachOtherBoxes(m_chart.m_subChart))
        return false;
    for (CZTBox *box : boxes)
        if (!box || box->GetChart() != &m_chart)
            return false;
    // What a run would read now, the model's serial aside, is what the kept run read, and the
    // chart is as it left it (aux lines and line labels may show a box's texts: none here).
    SChartLayoutRun run(info);
    run.pageSettings = m_chart.GetPageSettings(info.IsPageSetup(), info.m_pageSettings);
    run.hasFreeObjects = !m_chart.PageState().GetFreeMPObjList().IsEmpty() ||
                         !m_chart.m_items.m_freeObjects.IsEmpty();
    if (!keepInputs(run, false) || run.keepInputs.auxLines != 0 || run.keepInputs.lineLabels != 0)
        return false;
    CLayoutKeep::SResult result{};
    keptResult(result);
    if (!keep->HoldsBesideTheSerial(run.keepInputs, result, false))
        return false;
    run.keepInputs.treeStamp = CLayoutKeep::TreeStamp(m_chart);
    if (!keep->HoldsBesideTheSerial(run.keepInputs, result, true))
        return false;
    bool same = true;
    for (CZTBox *box : boxes)
        same = same && box->Sizing().RemeasureAsInRun(keep->MeasuringRun(), info);
    if (!same) {
        for (CZTBox *box : boxes)
            box->ForceFieldsLayout();
        return false;
    }
    // No style reads a value here: the styles the nodes keep, and the kept result, follow the
    // model as it is now.
    m_chart.m_outline.FollowValueEdits();
    keep->FollowSerial(run.keepInputs.modelSerial);
    return true;
}

} // namespace kvx

// The layout after a step that wrote only values: a box whose value changed shows new content.
// When nothing in the chart reads a value but the boxes' own measuring, no style of any node
// reads one either, and the styles the nodes keep hold for the model after the step; when
// moreover every box measures exactly as the last whole run measured it, a run would lay every
// box, connector and page out as that run did, and the layout is kept. Every condition is
// checked, and a chart that meets one of them not takes the whole run.

#include "Corvalin/BoxDesigns/DesignDefaultsRun.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Tessarin/BoxContent/BoxContentRun.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Chart/ChartLayoutRun.h"
#include "Tessarin/Chart/ChartLayoutRun_p.h"
#include "Tessarin/LayoutRun/LayoutKeep.h"
#include "Tessarin/Model/ChartModel_p.h"
#include "Tessarin/Views/LayoutInfo.h"

namespace kvx {

EValueEditLayout CChartLayoutRun::KeepAfterValueEdits(CLayoutInfo &info,
                                                      const std::vector<CZTBox *> &boxes)
{
    if (boxes.empty() || m_chart.m_outline.LayoutRun() != 0 || !m_chart.m_root ||
        !ValuesReachOnlyTheirBoxes())
        return EValueEditLayout::Run;
    for (CZTBox *box : boxes)
        if (!box || box->GetChart() != &m_chart)
            return EValueEditLayout::Run;
    // No style reads a value: the styles the nodes keep follow the model as it is now.
    m_chart.m_outline.FollowValueEdits();
    // What a run would read now, the model's serial aside, is what the kept run read.
    CLayoutKeep *keep = m_chart.m_layoutSteps.m_layoutKeep.get();
    if (!keep || keep->MeasuringRun() == 0)
        return EValueEditLayout::StylesHold;
    SChartLayoutRun run(info);
    run.pageSettings = m_chart.GetPageSettings(info.IsPageSetup(), info.m_pageSettings);
    run.hasFreeObjects = !m_chart.PageState().GetFreeMPObjList().IsEmpty() ||
                         !m_chart.m_items.m_freeObjects.IsEmpty();
    CLayoutKeep::SResult result{};
    keptResult(result);
    const bool inputsRead = keepInputs(run, false);
    if (!inputsRead || !keep->HoldsBesideTheSerial(run.keepInputs, result, false)) {
        if (inputsRead)
            takeTracesAfterValueEdits(run, boxes);
        return EValueEditLayout::StylesHold;
    }
    // Each box measured alone as the kept run measured it; the tree's stamp (a walk over every
    // node) proves the chart as that run left it only when they all measure as before. What
    // the boxes' content reads of things many boxes share (the designs' field formats, the
    // items' borders and fills, the definitions' link marks) is read once for them all, as in
    // a run.
    bool same = true;
    {
        CDesignDefaultsRun designDefaults;
        CBoxContentRun contentReads(m_chart.m_subChart);
        for (CZTBox *box : boxes)
            same = same && box->Sizing().RemeasureAsInRun(keep->MeasuringRun(), info);
    }
    if (!same) {
        takeTracesAfterValueEdits(run, boxes);
        return EValueEditLayout::StylesHold;
    }
    // No walk while no node was written since the tree last stamped as the kept run left it.
    const std::uint64_t writes = m_chart.m_outline.NodeWrites();
    run.keepInputs.treeStamp = keep->TreeStampAt(m_chart, writes);
    if (!keep->HoldsBesideTheSerial(run.keepInputs, result, true)) {
        for (CZTBox *box : boxes)
            box->ForceFieldsLayout();
        return EValueEditLayout::StylesHold;
    }
    keep->NoteTreeAsKept(writes);
    keep->FollowSerial(run.keepInputs.modelSerial);
    return EValueEditLayout::Kept;
}

bool CChartLayoutRun::FollowOwnSizings(CLayoutInfo &info, const std::vector<CZTBox *> &boxes)
{
    // Multi-record and free-form boxes place others by their sizes; an extended box's sizes
    // are handed in.
    if (boxes.empty() || m_chart.m_outline.LayoutRun() != 0 || !m_chart.m_root ||
        m_chart.Flags().HasMRBBoxes() || m_chart.Flags().HasFreeFormBoxes())
        return false;
    for (CZTBox *box : boxes)
        if (!box || box->GetChart() != &m_chart || box->IsExtBox() || box->IsMRBInnerBox())
            return false;
    if (!m_chart.m_outline.FollowOwnSizings())
        return false;
    for (CZTBox *box : boxes)
        box->ForgetOwnSizing();
    SChartLayoutRun run(info);
    run.pageSettings = m_chart.GetPageSettings(info.IsPageSetup(), info.m_pageSettings);
    run.hasFreeObjects = !m_chart.PageState().GetFreeMPObjList().IsEmpty() ||
                         !m_chart.m_items.m_freeObjects.IsEmpty();
    if (keepInputs(run, false))
        takeTracesAfterValueEdits(run, boxes);
    else
        for (CZTBox *box : boxes)
            box->ForceFieldsLayout();
    return true;
}

bool CChartLayoutRun::ValuesReachOnlyTheirBoxes() const
{
    return !m_chart.Flags().HasMRBBoxes() && !m_chart.Flags().HasFreeFormBoxes() &&
           !ChartModelValuesReachOtherBoxes(m_chart.m_subChart) &&
           m_chart.m_items.m_auxLines.GetCount() == 0 &&
           m_chart.LineLabels().GetLineLabelList().GetCount() == 0;
}

void CChartLayoutRun::takeTracesAfterValueEdits(const SChartLayoutRun &run,
                                                const std::vector<CZTBox *> &boxes)
{
    CLayoutInfo &info = run.info;
    // The boxes written are measured (their content is laid out anew). Every other box may take its
    // measuring from its trace when the run that measured it read what the next run reads: the same
    // request, the chart as it is (its modes, page settings, titles, tree), and styles read for the
    // model as it is now (the epoch the nodes' kept styles answer for: only values no style reads
    // and the runs' own changes moved it since). Not when a box's dotted-report list shows other
    // boxes' texts.
    for (CZTBox *box : boxes)
        box->ForceFieldsLayout();
    CLayoutKeep *keep = m_chart.m_layoutSteps.m_layoutKeep.get();
    const std::uint32_t request = CZTBoxSizing::MeasuringRequestWord(info);
    if (!keep || keep->MeasuringRun() == 0 || (request & CZTBoxSizing::notTraceable) != 0 ||
        request != keep->MeasuringRequest() || !keep->MeasuredWith(run.keepInputs) ||
        m_chart.Settings().GetDottedReportStyle() == CChartStyle::drtAlphabetical)
        return;
    m_chart.m_outline.OpenPaintReading();
    const std::uint32_t epoch = m_chart.m_outline.KeptStylesEpoch();
    m_chart.m_outline.ClosePaintReading();
    if (epoch != 0 && epoch == keep->MeasuringStylesEpoch())
        info.m_tracedMeasuringRun = keep->MeasuringRun();
}

} // namespace kvx

// The layout run that keeps the result of the last one: a run of the external scope over a
// model, a tree, page settings and chart modes that are what the last run over the whole chart
// read, and a chart that is as that run left it, gives that run's result again. It only
// brings the print information and the title places back, which callers may have replaced.

#include "Tessarin/Chart/ChartLayoutRun_p.h"
#include "Tessarin/Chart/ChartTitleLayout.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/HitTest/ChartLineOverlaps.h"
#include "Tessarin/LayoutRun/LayoutKeep.h"
#include "Tessarin/Model/ChartModel_p.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/PubDataInterface.h"

#include <memory>
#include <type_traits>

namespace kvx {

void CChartLayoutRun::keptResult(std::array<double, 17> &out) const
{
    static_assert(std::is_same_v<CLayoutKeep::SResult, std::array<double, 17>>);
    out = {m_chart.m_geometry.m_size.cx,
           m_chart.m_geometry.m_size.cy,
           m_chart.m_geometry.m_extSize.cx,
           m_chart.m_geometry.m_extSize.cy,
           m_chart.m_geometry.m_pageMargins.left,
           m_chart.m_geometry.m_pageMargins.top,
           m_chart.m_geometry.m_pageMargins.right,
           m_chart.m_geometry.m_pageMargins.bottom,
           m_chart.m_geometry.m_innerMargins.left,
           m_chart.m_geometry.m_innerMargins.top,
           m_chart.m_geometry.m_innerMargins.right,
           m_chart.m_geometry.m_innerMargins.bottom,
           m_chart.m_geometry.m_viewMargin.cx,
           m_chart.m_geometry.m_viewMargin.cy,
           m_chart.m_geometry.m_borderWidth,
           m_chart.m_geometry.m_viewMarginsRemoved ? 1.0 : 0.0,
           double(m_chart.m_outline.LevelTables().GetVisibleLevels())};
}

bool CChartLayoutRun::keepInputs(SChartLayoutRun &run, bool withTreeStamp)
{
    // Only a run over the whole chart (the boxes' content laid out again where it changed, or
    // not at all) without a caller's page settings, free objects or a publication (which
    // records itself at each run) is kept; the model must tell its changes.
    const int scope = run.info.m_scopeMask;
    std::uint64_t serial = 0;
    if ((scope != 0 && scope != CLayoutInfo::scExternalOnly &&
         scope != CLayoutInfo::scIncremental) ||
        run.info.m_pageSettings ||
        !run.pageSettings || run.hasFreeObjects || !m_chart.m_root ||
        m_chart.GetZTPubAdvancedDataInterface().Get() ||
        !ChartModelChangeSerial(m_chart.m_subChart, serial))
        return false;
    CLayoutKeep::SInputs &in = run.keepInputs;
    in.modelSerial = serial;
    in.treeChanges = m_chart.m_index.Changes();
    in.documentMode = ChartModelDocumentMode(m_chart.m_subChart);
    in.attributes = m_chart.m_attributes;
    in.branchMode = m_chart.m_branchMode;
    in.branchRoot = m_chart.m_branchRoot;
    in.extTextMode = m_chart.m_flags.m_extTextMode;
    in.recalcPageFlags = m_chart.m_flags.m_recalcPageFlags;
    in.editView = m_chart.ViewLink().GetEditView();
    in.pageSettings = *run.pageSettings;
    in.uniformSizeRequest = run.info.m_uniformSizeRequest;
    in.uniformSizeAsked[0] = run.info.m_uniformSizeAsked.cx;
    in.uniformSizeAsked[1] = run.info.m_uniformSizeAsked.cy;
    in.auxLines = m_chart.m_items.m_auxLines.GetCount();
    in.lineLabels = m_chart.LineLabels().GetLineLabelList().GetCount();
    for (int type = sttTitle; type <= sttRightFooter; ++type) {
        CZTTitle *title = m_chart.Items().GetTitle(type);
        const auto at = static_cast<std::size_t>(2 * type);
        in.titleTexts[at].clear();
        in.titleTexts[at + 1].clear();
        if (title) {
            title->GetViewString(in.titleTexts[at], true, true);
            title->GetViewString(in.titleTexts[at + 1], false, true);
        }
    }
    in.treeStamp = withTreeStamp ? CLayoutKeep::TreeStamp(m_chart) : 0;
    return true;
}

bool CChartLayoutRun::kept(SChartLayoutRun &run)
{
    // The tree's stamp is taken last, once everything else the kept run read holds: a run
    // after an edit (the model's serial moved) or of another scope never walks for it.
    run.keepable = keepInputs(run, false);
    CLayoutKeep::SResult result{};
    keptResult(result);
    bool kept = run.keepable && run.info.m_scopeMask == CLayoutInfo::scExternalOnly &&
                m_chart.m_layoutSteps.m_layoutKeep &&
                m_chart.m_layoutSteps.m_layoutKeep->HoldsBesideTheTree(run.keepInputs, result);
    if (kept) {
        CLayoutKeep &keep = *m_chart.m_layoutSteps.m_layoutKeep;
        const std::uint64_t writes = m_chart.m_outline.NodeWrites();
        run.keepInputs.treeStamp = keep.TreeStampAt(m_chart, writes);
        kept = keep.Holds(run.keepInputs, result);
        if (kept)
            keep.NoteTreeAsKept(writes);
    }
    if (!kept) {
        m_chart.LayoutSteps().ForgetKeptLayout();
        return false;
    }
    // 38. - 40. What callers may have replaced since: the title places and the print
    // information of the run's page settings; the master-page scale follows it.
    m_chart.LayoutSteps().TitleLayout().SetTitlesRects(run.masterPage);
    m_chart.SetChartFactors();
    m_chart.RenewZTPrintInfo(run.pageSettings);
    m_chart.MPOScale();
    // 43.
    m_chart.LineOverlaps().GetOverlappedRects();
    return true;
}

void CChartLayoutRun::keepResult(SChartLayoutRun &run)
{
    if (!run.keepable)
        return;
    // What a run that measured the boxes read as it opened, for their traces.
    if (CLayoutKeep *keep = m_chart.m_layoutSteps.m_layoutKeep.get();
        keep && keep->MeasuringRun() == m_chart.m_outline.LayoutRun())
        keep->NoteMeasuringInputs(run.keepInputs);
    // A run that changed the model (the root's place stored) or whose titles read otherwise
    // by its end is not kept: the next run reads what it left. The tree's stamp (a walk over
    // every node) is taken once the rest holds.
    const CLayoutKeep::SInputs before = run.keepInputs;
    if (!keepInputs(run, false) || run.keepInputs.modelSerial != before.modelSerial ||
        run.keepInputs.treeChanges != before.treeChanges ||
        run.keepInputs.titleTexts != before.titleTexts)
        return;
    const std::uint64_t writes = m_chart.m_outline.NodeWrites();
    run.keepInputs.treeStamp = CLayoutKeep::TreeStamp(m_chart);
    CLayoutKeep::SResult result{};
    keptResult(result);
    if (!m_chart.m_layoutSteps.m_layoutKeep)
        m_chart.m_layoutSteps.m_layoutKeep.reset(new CLayoutKeep);
    m_chart.m_layoutSteps.m_layoutKeep->Keep(run.keepInputs, result, writes);
}

} // namespace kvx

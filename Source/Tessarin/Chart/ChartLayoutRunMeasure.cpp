// CChartLayoutRun: the boxes' measuring of a layout run, in its own walk or in the epoch's
// first walk down the outline's records, and the growing passes after it.

#include "Tessarin/Boxes/BoxMeasuringOrder.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxMeasureTrace.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Chart/ChartFreeFormLayout.h"
#include "Tessarin/Chart/ChartLayoutRun.h"
#include "Tessarin/Chart/ChartLayoutRun_p.h"
#include "Tessarin/FreeObjects/ChartLineLabels.h"
#include "Tessarin/LayoutRun/LayoutKeep.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <cassert>

namespace kvx {

namespace {

/// The chart's answers the measuring walk hands its boxes are for the walk alone.
struct SMeasuringChartGuard
{
    CLayoutInfo &info;
    ~SMeasuringChartGuard() { info.m_measuringChart = nullptr; }
};

} // namespace

int CChartLayoutRun::levelsForWalkMeasuring(const SChartLayoutRun &run) const
{
    // The boxes are measured in the epoch's first walk only where nothing between that walk
    // and the measuring's place in the run changes what a box's measuring reads: a run over
    // the boxes (neither of the external scope nor for the free objects alone) of an epoch a
    // step that only sized boxes opened over the measuring order's epoch. Such a step keeps
    // the tree, the nodes' flags and styles, and the choices: the first engine pass, which
    // styles the contours that the measuring reads, is left out again where the last run of
    // the epoch before left it out, and the level count of that epoch is taken again (the
    // same numbering and collapsed nodes). The chart has no multi-record boxes (whose record
    // boxes the measuring makes) or free-form boxes, and no line labels (measured after the
    // walk). The run checks the level count and the first pass after the walk.
    const CLayoutInfo &info = run.info;
    if (!m_chart.m_root || info.IsExternalOnly() || info.m_scopeMask == CLayoutInfo::scFreeObjects)
        return -1;
    const SZTEpochShared &shared = m_chart.m_outline.EpochShared();
    const std::uint32_t epoch = m_chart.m_outline.StylesEpoch();
    if (epoch == 0 || shared.keptInto != epoch || shared.keptFrom == 0 ||
        m_chart.m_layoutSteps.m_firstPassLeftOutIn != shared.keptFrom ||
        !m_chart.m_outline.MeasuringOrder().Holds(shared.keptFrom, m_chart.BoxIndex().Changes()))
        return -1;
    if (m_chart.Flags().HasMRBBoxes() || m_chart.Flags().HasFreeFormBoxes() ||
        !m_chart.LineLabels().GetLineLabelList().IsEmpty() ||
        m_chart.LineLabels().HasConnectorLabels())
        return -1;
    return m_chart.m_outline.LevelTables().CountedIn(shared.keptFrom, m_chart.IsIgnoreCollapsed());
}

void CChartLayoutRun::boxKindsAndMeasuring(SChartLayoutRun &run)
{
    m_chart.m_flags.m_boxesMeasuredInFirstWalk = 0;
    CChartFreeFormLayout freeForm = m_chart.LayoutSteps().FreeFormLayout();
    const int levels = levelsForWalkMeasuring(run);
    CLayoutInfo &info = run.info;
    CBoxMeasuringOrder &order = m_chart.m_outline.MeasuringOrder();
    if (levels < 0 || !order.StartInWalk(info, m_chart.BoxIndex(), m_chart.BoxIndex().Changes())) {
        freeForm.SetFreeFormBoxInfo();
        return;
    }
    // The measuring starts as measureBoxes starts it, the level tables emptied for the count.
    info.InitAdjustedInfo(levels);
    info.SetLayoutStage(ILayoutInfo::lsNone);
    info.m_peerColumnBoxes = 0;
    {
        const SZTTracedChart chartAnswers = CZTBoxSizing::AskTracedChart(&m_chart);
        const SMeasuringChartGuard chartGuard{info};
        info.m_measuringChart = &chartAnswers;
        const SMeasuringInWalk measuring{info, order};
        freeForm.SetFreeFormBoxInfo(&measuring);
        m_listedInWalk = order.EndInWalk(info);
    }
    m_measuredInWalk = true;
    m_levelsInWalk = levels;
    m_chart.m_flags.m_boxesMeasuredInFirstWalk = static_cast<std::uint32_t>(order.MeasuredInWalk());
}

bool CChartLayoutRun::walkMeasuringStands(int levels, bool firstPassRan)
{
    if (!m_measuredInWalk)
        return false;
    // What the choice of measuring in the first walk took as known before it.
    const bool stands = levels == m_levelsInWalk && !firstPassRan &&
                        !m_chart.Flags().HasMRBBoxes() && !m_chart.Flags().HasFreeFormBoxes();
    assert(stands &&
           "the boxes were measured in the first walk of a run that changes their inputs");
    if (!stands) {
        m_measuredInWalk = false;
        m_chart.m_flags.m_boxesMeasuredInFirstWalk = 0;
    }
    return stands;
}

void CChartLayoutRun::sizeBoxes(CLayoutInfo &info)
{
    // A run for what lies outside the boxes measures nothing: every box goes back to the size
    // its last measuring gave. The engine wrote its own rounded and widened sizes over them,
    // and a run from those would place the boxes differently; the walks would only raise the
    // levels from those sizes and drop the room that raised boxes keep above their content.
    if (info.IsExternalOnly()) {
        bool allMeasured = true;
        m_chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (CZTBox *box = node->AsBox(); box && !box->Sizing().RestoreMeasuredSize())
                    *static_cast<bool *>(data) = false;
            },
            measuredBoxesWalk(), &allMeasured);
        if (allMeasured)
            return;
        // A box never measured (one that lay in a collapsed branch) would have no size:
        // the boxes are measured as for a change of content, taking what was measured at
        // the same widths again.
        const int scope = info.m_scopeMask;
        const bool clear = info.m_clearBoxElements;
        info.m_scopeMask = CLayoutInfo::scIncremental;
        info.m_clearBoxElements = false;
        measureBoxes(info);
        info.m_scopeMask = scope;
        info.m_clearBoxElements = clear;
        return;
    }
    measureBoxes(info);
}

int CChartLayoutRun::measuredBoxesWalk() const
{
    // The boxes the sizing walks measure: collapsed branches only when the chart shows them.
    return m_chart.IsIgnoreCollapsed() ? wfHidden | wfCollapsed : wfHidden;
}

void CChartLayoutRun::measureBoxes(CLayoutInfo &info)
{
    // Every box is measured from its content, then peers take the widest of each column,
    // then boxes sizing themselves automatically grow to their level: widths first, heights
    // after them (a widened box may have grown taller).
    // The growing passes take the boxes in the order the measuring walk listed them while no
    // node was made or deleted since (a walk over one array instead of the child lists). A
    // run of the styles epoch of the last run's walk (as after a value edit) measures the
    // boxes in that walk's order, passing by those the last walk left as their traces gave
    // them when it takes that walk's traces (CBoxMeasuringOrder). Boxes the epoch's first walk
    // measured (boxKindsAndMeasuring) are not measured again.
    info.SetLayoutStage(ILayoutInfo::lsNone);
    CBoxMeasuringOrder &order = m_chart.m_outline.MeasuringOrder();
    const std::uint64_t treeChanges = m_chart.BoxIndex().Changes();
    const std::uint32_t epoch = m_chart.m_outline.StylesEpoch();
    info.m_peerColumnBoxes = 0;
    bool listed = false;
    {
        // What a box measured afresh asks of its chart, asked once for the walk.
        const SZTTracedChart chartAnswers = CZTBoxSizing::AskTracedChart(&m_chart);
        const SMeasuringChartGuard chartGuard{info};
        info.m_measuringChart = &chartAnswers;
        // A run of the epoch a step that only sized boxes opened over the order's walks the
        // order too: such a step keeps the tree, its child lists and every node's flags
        // (CChartOutline::OpenRunKeepingLayout), all the order follows from.
        const SZTEpochShared &shared = m_chart.m_outline.EpochShared();
        const bool keptOverSizes =
            shared.keptInto == epoch && order.Holds(shared.keptFrom, treeChanges);
        // The root of a sub-chart that continues a branch is that branch's box, drawn at the
        // top: it is measured as the boxes below it are (the walks below start at its
        // children).
        if (CZTBox *rootBox = m_chart.m_root->AsBox())
            rootBox->Layout(&info);
        if (m_measuredInWalk) {
            listed = m_listedInWalk;
        } else if (order.Holds(epoch, treeChanges) || keptOverSizes) {
            listed = order.MeasureInOrder(info, m_chart.BoxIndex(), treeChanges);
        } else {
            std::vector<CZTGroupBox *> &measured = m_chart.m_outline.MeasuredOrder();
            order.StartWalk();
            m_chart.m_root->CalcChildrenSizes(&info, &measured, &CBoxMeasuringOrder::NoteMeasuredOf,
                                              &order);
            listed = !measured.empty();
            if (listed)
                order.Take(measured);
            measured.clear();
        }
    }
    // The peer-column walk gives widths only to boxes that take them (a box measured from its
    // trace takes none).
    info.SetLayoutStage(ILayoutInfo::lsPeerColumnSet);
    if (info.m_peerColumnBoxes != 0)
        m_chart.m_root->PeerColumnSize(&info);
    info.SetLayoutStage(ILayoutInfo::lsSecond);
    if (listed && m_chart.BoxIndex().Changes() == treeChanges) {
        // The measured sizes kept as the height pass leaves each box (a walk fewer).
        order.FitToLevels(info);
        if (CZTBox *rootBox = m_chart.m_root->AsBox())
            rootBox->Sizing().KeepMeasuredSize();
        order.Note(epoch, treeChanges);
    } else {
        order.Forget();
        m_chart.m_root->AutoAdjustSize(&info, false);
        m_chart.m_root->AutoAdjustSize(&info, true);
        m_chart.ForEachBox(
            [](CZTGroupBox *node, void *) {
                if (CZTBox *box = node->AsBox())
                    box->Sizing().KeepMeasuredSize();
            },
            measuredBoxesWalk(), nullptr);
    }
    info.SetLayoutStage(ILayoutInfo::lsNone);
    // The boxes' traces of this run are what a box measured again alone compares with.
    if (!m_chart.m_layoutSteps.m_layoutKeep)
        m_chart.m_layoutSteps.m_layoutKeep.reset(new CLayoutKeep);
    m_chart.m_layoutSteps.m_layoutKeep->NoteMeasuringRun(m_chart.m_outline.LayoutRun(),
                                                         CZTBoxSizing::MeasuringRequestWord(info),
                                                         m_chart.m_outline.StylesEpoch());
}

} // namespace kvx

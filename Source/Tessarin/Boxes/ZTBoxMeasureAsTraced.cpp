// A box's measuring taken from the trace of the run that measured it last: in a run after a step
// that wrote only values of other boxes, with the nodes' styles kept, a box whose content is laid
// out as that run left it, whose request reads as that run's and whose level's widest and start
// height are those it read then measures exactly as it did. Its content layout, sizes and flags
// are set back to what its measuring left, and its size is noted for its level as the measuring
// notes it; the passes after it (peer columns, the width and height passes, the engine) run on
// the box as usual. Any input that differs and the box is measured.

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/BoxMeasuringOrder.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxLayout_p.h"
#include "Tessarin/Boxes/ZTBoxDotReport.h"
#include "Tessarin/Boxes/ZTBoxFieldsLayout.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/LineLabelAnswers.h"
#include "Tessarin/Services/ChartStopRequest.h"
#include "Tessarin/Views/LayoutInfo.h"

namespace kvx {

namespace {

static_assert(sizeof(SZTBoxMeasureTrace) == 104, "the trace's size a box, as documented");

constexpr double tracedSizingEpsilon = 1e-6;

/// The height the measuring's start rectangle takes from the box's size before it.
double tracedStartHeight(const CDSize &before, double widest)
{
    return before.cy > 0 ? before.cy : widest;
}

} // namespace

std::uint32_t CZTBoxSizing::MeasuringRequestWord(const CLayoutInfo &info)
{
    // What of a request the box content reads besides the level tables; a request that edits
    // in place, lays out with a layout of its own or forces the fields anew takes no trace.
    std::uint32_t word = 0;
    word |= info.IsShowNames() ? 0x1u : 0u;
    word |= info.IsReserveSpace() ? 0x2u : 0u;
    word |= info.IsExtFields() ? 0x4u : 0u;
    word |= info.m_uniformSizeRequest ? 0x8u : 0u;
    if (info.GetEditableField() || info.GetLSBoxLayout() || info.IsForceFieldsLayout())
        word |= notTraceable;
    return word;
}

void CZTBoxSizing::PrefetchForMeasuring(bool content) const
{
    const CZTBox &box = m_box;
    if (content) {
        if (const CZTBoxLayoutInfo *info = box.m_sizing.measureTrace.content)
            __builtin_prefetch(info);
        return;
    }
    __builtin_prefetch(&box); // the node's own first line, which a trace's taking never reads
    PrefetchForTrace();
}

void CZTBoxSizing::PrefetchForTrace() const
{
    const CZTBox &box = m_box;
    __builtin_prefetch(&box.m_adjustedSize);
    __builtin_prefetch(&box.m_extents);
    __builtin_prefetch(&box.m_parent);
    __builtin_prefetch(&box.m_mainLayoutInfo);
    __builtin_prefetch(&box.m_innerSize);
    const auto *trace = reinterpret_cast<const char *>(&box.m_sizing);
    __builtin_prefetch(trace);
    __builtin_prefetch(trace + 64);
    __builtin_prefetch(trace + 128);
    __builtin_prefetch(trace + sizeof(SZTBoxSizingState) - 1);
}

bool CZTBoxSizing::TookTrace() const
{
    return m_box.m_sizing.measureTrace.tookTrace;
}

SZTTracedChart CZTBoxSizing::AskTracedChart(IElementHost *chart)
{
    SZTTracedChart answers;
    answers.chart = chart;
    if (!chart)
        return answers;
    answers.layoutRun = chart->RunState().LayoutRun();
    answers.stylesEpoch = chart->RunState().StylesEpoch();
    answers.uniformBoxSize = chart->Flags().IsUniformBoxSize();
    answers.drillMaps = chart->Settings().HasDrillMaps();
    answers.collapseBranches = chart->Settings().IsCollapseBranches();
    answers.drillSymbols =
        !CZTBoxSymbolGeometry::IsExternalDrill(chart->Settings().GetChartArrowStyle());
    answers.condFormInUse = chart->Flags().IsCondFormInUse();
    answers.dottedList = chart->Settings().GetDottedReportStyle() == CChartStyle::drtAlphabetical;
    answers.connectorLabels = chart->LineLabelAnswers().HasConnectorLabels();
    answers.symbolHeight = chart->Settings().GetControlStripHeight();
    return answers;
}

bool CZTBoxSizing::MeasureAsTraced(CLayoutInfo &info)
{
    return MeasureAsTraced(info, AskTracedChart(m_box.GetChart()), nullptr);
}

bool CZTBoxSizing::MeasureAsTraced(CLayoutInfo &info, const SZTTracedChart &chart,
                                   SZTTracedInWalk *walk)
{
    SZTBoxMeasureTrace &trace = m_box.m_sizing.measureTrace;
    if (info.m_tracedMeasuringRun == 0 || !trace.measured ||
        trace.run != info.m_tracedMeasuringRun || !m_box.m_fieldsLaidOut ||
        info.GetLayoutStage() != ILayoutInfo::lsNone || info.IsForceFieldsLayout() ||
        !chart.chart || chart.uniformBoxSize)
        return false;
    // Whether the position's flag word (as GetPositionFlags answers it in the chart's run)
    // marks the box a dotted report; a multi-record box and a record box take no trace.
    bool dotReportFlag = false;
    if (walk) {
        if (walk->neverTraced)
            return false;
        dotReportFlag = walk->dotReportFlag;
    } else {
        if (m_box.GetChart() != chart.chart)
            return false;
        const std::uint32_t flags = m_box.KeptPositionFlags(chart.stylesEpoch);
        if ((flags & zpfMultiRecord) != 0 || m_box.IsMRBInnerBox())
            return false;
        dotReportFlag = HasPosFlag(flags, EPosFlagTest::DotReport);
    }
    // The content layout the fields layout would take again, as the measuring left it (a box
    // without one holds none and measures none again).
    CZTBoxLayoutInfo *content = nullptr;
    if (trace.content) {
        content = CZTBoxFieldsLayout::MeasuredFor(m_box, trace.contentWidth);
        if (content != trace.content || !TracedSameBits(content->GetSize(), trace.contentSize) ||
            content->GetIsPeerColWidth())
            return false;
    } else if (m_box.m_shownLayout != CZTBox::slNone || m_box.m_mainLayoutInfo ||
               m_box.altLayout()) {
        return false;
    }
    // The level's widest and the start height read as then.
    if (trace.widestRead) {
        const double widest = info.GetLevelWidthAt(GetLevelIndex());
        if (!TracedSameBits(widest, trace.widest))
            return false;
        if (widest >= tracedSizingEpsilon &&
            !TracedSameBits(tracedStartHeight(m_box.m_adjustedSize, widest),
                            tracedStartHeight(trace.sizeBefore, widest)))
            return false;
    }

    // What the measuring leaves of the box.
    const CDSize sizeBefore = m_box.m_adjustedSize;
    m_box.m_truncated = trace.truncated;
    m_box.m_downDrill = trace.downDrill;
    if (chart.drillMaps)
        SetAdditionalDrills();
    // The dotted-report list's area as its measuring sets it: none, since boxes take their
    // traces only in charts whose dotted reports are not listed by name
    // (CChartLayoutRun::takeTracesAfterValueEdits), and the chart's settings are asked no more.
    m_box.setDottedLineAreaSize(CDSize());
    m_box.SetExtents(CDRect());
    m_box.setShownLayout(content);
    if (m_box.m_tracedSizesApart) {
        m_box.m_innerSize = m_box.m_rare->tracedInnerSize;
        m_box.m_sizing.outerSize = m_box.m_rare->tracedOuterSize;
        m_box.m_tracedSizesApart = false;
    }
    m_box.m_adjustedSize = m_box.m_sizing.outerSize;

    // Its size noted for its level as NoteSizeIn notes it (no uniform size, no record boxes):
    // the symbol row as IsControlString answers without the list's area, the chart's
    // settings first.
    const bool controlString =
        (chart.collapseBranches && (walk ? walk->hasChildren : m_box.HasChilds())) ||
        (dotReportFlag && m_box.IsDotReport()) ||
        (chart.drillSymbols && (m_box.m_downDrill || m_box.m_upDrill));
    const int controlLevel = controlString ? GetLevelIndex() : -1;
    if (controlString)
        info.SetLevelControlString(controlLevel);
    const std::uint32_t layoutFlags = m_box.GetLayoutFlags();
    const bool autoWidth = (layoutFlags & CZTGroupBox::lfAutoWidth) != 0;
    const bool autoHeight = (layoutFlags & CZTGroupBox::lfAutoHeight) != 0;
    if (autoWidth || autoHeight) {
        CLayoutInfo::SBoxSize noted;
        noted.size = m_box.m_adjustedSize;
        // CZTBox::GetLevel (a record box takes no trace)
        noted.level = notedLevel(m_box.m_level);
        noted.uniform = false;
        noted.autoWidth = autoWidth;
        noted.autoHeight = autoHeight;
        info.NoteBoxSize(noted);
    }

    // The trace is this run's now; the passes note theirs again, but for a box taking neither
    // size from its level, whose content takes no peer columns (checked above), when the walk
    // settles them here (SettleFixedPasses).
    const bool settles = walk && !autoWidth && !autoHeight;
    trace.run = chart.layoutRun;
    trace.sizeBefore = sizeBefore;
    trace.widened = settles;
    trace.raised = settles;
    trace.symbolRowLevel = false;
    trace.widenTarget = -1.0;
    trace.raiseTarget = -1.0;
    trace.afterWiden = settles ? m_box.m_adjustedSize : CDSize();
    trace.tookTrace = true;
    if (settles)
        KeepMeasuredSize();
    if (walk) {
        walk->settled = settles;
        walk->controlLevel = controlLevel;
        trace.orderIndex = settles ? walk->orderIndex : SZTBoxMeasureTrace::noOrderIndex;
    }
    return true;
}

void CZTBoxSizing::KeepTracedMeasuring(std::uint32_t layoutRun)
{
    // MeasureAsTraced over a box as its last taking of the trace left it writes the same
    // content, flags and sizes again but for three: the size the engine wrote over (its
    // placing stores a width from the box's edges), the extents and the trace's run and start
    // size. Its level's symbol row is the walk's to note.
    SZTBoxMeasureTrace &trace = m_box.m_sizing.measureTrace;
    trace.run = layoutRun;
    trace.sizeBefore = m_box.m_adjustedSize;
    m_box.SetExtents(CDRect());
    m_box.m_adjustedSize = m_box.m_sizing.outerSize;
    m_box.m_sizing.measuredSize = m_box.m_adjustedSize;
}

void CZTBoxSizing::PrefetchForKeeping() const
{
    // The lines KeepTracedMeasuring reads and writes: the size and extents, and the sizing
    // state's from the outer size it reads through the trace's start size (the measured size
    // and the trace's run lie between, in the lines of those two, as a node starts 0 or 32
    // bytes into a line).
    const CZTBox &box = m_box;
    __builtin_prefetch(&box.m_adjustedSize, 1);
    __builtin_prefetch(&box.m_extents, 1);
    __builtin_prefetch(&box.m_sizing.outerSize, 1);
    __builtin_prefetch(&box.m_sizing.measureTrace.sizeBefore, 1);
}

std::size_t CZTBoxSizing::KeepTracedRun(SZTKeptTracedRun &run, std::size_t at, CLayoutInfo &info)
{
    // Most boxes of a walk taking the last walk's traces are kept: their steps here, inline,
    // with no handle asked of each box and nothing but the marks read for the others. The
    // run's members are read once (the boxes' writes might reach them for all the compiler
    // knows).
    CZTBox *const *const boxes = run.boxes;
    const std::uint8_t *const marks = run.marks;
    const std::int32_t *const levels = run.levels;
    const std::size_t count = run.count;
    const std::uint8_t keptMark = run.keptMark;
    const std::uint32_t layoutRun = run.layoutRun;
    const std::atomic<bool> *const stop = run.stop;
    const std::size_t linesAhead = run.linesAhead, contentAhead = run.contentAhead;
    std::size_t kept = run.kept;
    std::int32_t levelNoted = run.levelNoted;
    for (; at < count; ++at) {
        if (CChartStopRequest::IsMade(stop))
            break;
        CZTBox *box = boxes[at];
        if (box && marks[at] != keptMark)
            break;
        const std::size_t ahead = at + linesAhead;
        if (ahead < count && boxes[ahead]) {
            if (marks[ahead] == keptMark)
                CZTBoxSizing(*boxes[ahead]).PrefetchForKeeping();
            else
                CZTBoxSizing(*boxes[ahead]).PrefetchForTrace();
        }
        const std::size_t contentAt = at + contentAhead;
        if (contentAt < count && boxes[contentAt] && marks[contentAt] != keptMark)
            CZTBoxSizing(*boxes[contentAt]).PrefetchForMeasuring(true);
        if (!box)
            continue; // a group measures nothing
        CZTBoxSizing(*box).KeepTracedMeasuring(layoutRun);
        const std::int32_t level = levels[at];
        if (level >= 0 && level != levelNoted) {
            info.SetLevelControlString(level);
            levelNoted = level;
        }
        ++kept;
    }
    run.kept = kept;
    run.levelNoted = levelNoted;
    return at;
}

void CZTBoxNode::noteMeasuringChangedInOrder()
{
    const std::uint32_t index = m_sizing.measureTrace.orderIndex;
    m_sizing.measureTrace.orderIndex = SZTBoxMeasureTrace::noOrderIndex;
    if (IElementHost *chart = GetChart())
        chart->MeasuringOrder().NoteChanged(index, static_cast<CZTBox *>(this));
}

} // namespace kvx

// A box measured again alone as the layout run that measured it last: the stages of that run's
// measuring (the measuring walk, the width pass, the height pass) given the level tables as the
// box found them then, each stage's sizes compared bit for bit with what it gave in the run.
// When all agree, the run's layout holds for the box's new content: every other box and the
// engine read of the box only those sizes.

#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxFieldsLayout.h"
#include "Tessarin/Boxes/ZTBoxLayout_p.h"
#include "Tessarin/Boxes/ZTBoxMeasureTrace.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <cassert>

namespace kvx {

namespace {

bool remeasureSameSize(const CDSize &a, const CDSize &b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

/// The open layout run of the box's chart; 0 outside one.
std::uint32_t remeasureRunOf(const CZTBox &box)
{
    const IElementHost *chart = box.GetChart();
    return chart ? chart->RunState().LayoutRun() : 0;
}

/// Raises the widest width the request's level tables hold at `index` to `width`.
void remeasureRaiseWidth(CLayoutInfo &request, int index, double width)
{
    CLayoutInfo::SBoxSize noted;
    noted.size = CDSize(width, -1.0);
    noted.level = index + 1;
    noted.autoWidth = true;
    request.NoteBoxSize(noted);
}

} // namespace

void CZTBoxSizing::TraceMeasured(CDSize sizeBefore, bool widestRead, double widest,
                                 double fieldsWidth, const SZTTracedChart *chart)
{
    // Every member written in place, the passes' as a new trace has them (a new trace
    // copied over it went through the stack, each line of it stored twice).
    SZTBoxMeasureTrace &trace = m_box.m_sizing.measureTrace;
    // The walk's answers hold the run it measures in (a measuring opens none).
    assert(!chart || chart->chart != m_box.GetChart() || chart->layoutRun == remeasureRunOf(m_box));
    trace.run =
        chart && chart->chart == m_box.GetChart() ? chart->layoutRun : remeasureRunOf(m_box);
    trace.measured = TracedSameBits(m_box.m_adjustedSize, m_box.m_sizing.outerSize);
    trace.widestRead = widestRead;
    trace.widened = false;
    trace.raised = false;
    trace.symbolRowLevel = false;
    trace.truncated = m_box.m_truncated;
    trace.downDrill = m_box.m_downDrill;
    trace.tookTrace = false;
    trace.raiseLook = 0;
    trace.sizeBefore = sizeBefore;
    trace.widest = widest;
    trace.widenTarget = -1.0;
    trace.raiseTarget = -1.0;
    trace.afterWiden = CDSize();
    trace.content = m_box.shownLayout();
    trace.contentWidth = fieldsWidth;
    trace.contentSize = m_box.shownLayout() ? m_box.shownLayout()->GetSize() : CDSize();
    // Its inner and outer sizes: the box's own now.
    m_box.m_tracedSizesApart = false;
}

void CZTBoxSizing::TraceFitted(bool heightPass, double target, bool symbolRowLevel)
{
    // Called when the pass is done with the box: its size now is what the pass gave.
    SZTBoxMeasureTrace &trace = m_box.m_sizing.measureTrace;
    if (!trace.measured || trace.run != remeasureRunOf(m_box)) {
        trace.measured = false;
        return;
    }
    if (heightPass) {
        trace.raised = true;
        trace.raiseTarget = target;
        trace.symbolRowLevel = symbolRowLevel;
    } else {
        trace.widened = true;
        trace.widenTarget = target;
        trace.afterWiden = m_box.m_adjustedSize;
    }
}

bool CZTBoxSizing::RemeasureAsInRun(std::uint32_t run, const CLayoutInfo &request)
{
    const SZTBoxMeasureTrace kept = m_box.m_sizing.measureTrace;
    if (run == 0 || !kept.measured || kept.run != run || !kept.widened || !kept.raised ||
        IsUniformBoxSize() || m_box.IsMultiRecord() || m_box.IsMRBInnerBox() ||
        m_box.TakesPeerColumns() || m_box.m_sizing.measuredSize.cx < 0)
        return false;
    const int index = GetLevelIndex();
    if (index < 0)
        return false;
    const CDSize keptInner = m_box.tracedInnerSize(), keptOuter = m_box.tracedOuterSize();
    // What the run left of the box after its measuring: the engine's sizes and extents.
    const CDSize left = m_box.m_adjustedSize;
    const CDRect extents = m_box.GetExtents();
    const CDSize measured = m_box.m_sizing.measuredSize;

    CLayoutInfo replay = request;
    replay.m_tracedMeasuringRun = 0;
    replay.InitAdjustedInfo(index + 1);
    replay.SetLayoutStage(ILayoutInfo::lsNone);
    if (kept.widestRead && kept.widest >= 0)
        remeasureRaiseWidth(replay, index, kept.widest);
    m_box.m_adjustedSize = kept.sizeBefore;
    // The content's elements are kept where the step's values cannot have changed them.
    CZTBoxFieldsLayout layouts = m_box.FieldsLayouts();
    if (!layouts.KeepElementsThroughValues(replay, run))
        m_box.ForceFieldsLayout();
    m_box.Layout(&replay);
    const SZTBoxMeasureTrace first = m_box.m_sizing.measureTrace;
    const CDSize firstInner = m_box.tracedInnerSize(), firstOuter = m_box.tracedOuterSize();
    bool same = first.measured && first.widestRead == kept.widestRead &&
                first.widest == kept.widest && remeasureSameSize(firstOuter, keptOuter);
    if (same) {
        replay.SetLayoutStage(ILayoutInfo::lsSecond);
        if (kept.widenTarget >= 0)
            remeasureRaiseWidth(replay, index, kept.widenTarget);
        m_box.FitToLevel(replay, false);
        if (kept.raiseTarget >= 0)
            replay.RaiseLevelHeightAt(index, kept.raiseTarget);
        m_box.FitToLevel(replay, true);
        const SZTBoxMeasureTrace fitted = m_box.m_sizing.measureTrace;
        same = fitted.measured && fitted.widened && fitted.raised &&
               fitted.widenTarget == kept.widenTarget &&
               remeasureSameSize(fitted.afterWiden, kept.afterWiden) &&
               fitted.raiseTarget == kept.raiseTarget &&
               fitted.symbolRowLevel == kept.symbolRowLevel &&
               remeasureSameSize(m_box.m_adjustedSize, measured);
    }
    layouts.DropKeptForValues();
    m_box.m_adjustedSize = left;
    m_box.SetExtents(extents);
    m_box.m_sizing.measureTrace = kept;
    if (same) {
        // The new content measured as the run measured the old: what its measuring left.
        SZTBoxMeasureTrace &trace = m_box.m_sizing.measureTrace;
        trace.truncated = first.truncated;
        trace.downDrill = first.downDrill;
        trace.content = first.content;
        trace.contentWidth = first.contentWidth;
        trace.contentSize = first.contentSize;
    }
    // The trace's sizes as the measuring that gave it left them (the box's own are the
    // replay's).
    m_box.setTracedSizes(same ? firstInner : keptInner, same ? firstOuter : keptOuter);
    if (!same)
        m_box.ForceFieldsLayout();
    return same;
}

} // namespace kvx

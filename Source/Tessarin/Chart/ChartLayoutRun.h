#pragma once

// CChartLayoutRun: one layout run of a chart, made by the chart for each run
// (CTessarin::Layout). Its steps in their order: the preparation, box measuring, the outline
// engine, the normalisation, the frame and margins (ChartLayoutRun.cpp); the bands, the
// root's placement, the page fitting, the removals and the records (ChartLayoutRunSteps.cpp);
// and the keeping of a whole run's result for the next run over the same inputs
// (ChartLayoutRunKeep.cpp). What the steps hand each other is an SChartLayoutRun
// (ChartLayoutRun_p.h); the run keeps nothing else but the chart. Lengths are in inches.
//
// Every step is one pass over the chart or less, and nothing recurses over the tree: the
// walks are the tree's own iterative ones and the engine's passes keep explicit stacks.

#include <array>
#include <cstdint>
#include <vector>

namespace kvx::nsLayout {
class IContour;
}

namespace kvx {

class CLayoutInfo;
class CTessarin;
class CZTBox;
struct CDPoint;
struct SChartLayoutRun;

/// What a step that wrote only values leaves for the layout (CChartLayoutRun::
/// KeepAfterValueEdits).
enum class EValueEditLayout {
    /// The boxes measure as before: the layout is kept, only the boxes repaint.
    Kept,
    /// Nothing in the chart reads the values but the boxes' own measuring, and a box measures
    /// otherwise: a run is needed, and the nodes' styles read for the model before the step
    /// hold for it (no style reads a value).
    StylesHold,
    /// A whole run, styles read afresh.
    Run,
};

class CChartLayoutRun
{
public:
    explicit CChartLayoutRun(CTessarin &chart)
        : m_chart(chart)
    {}

    /// Lays the chart out whole: boxes measured, the outline engine's two passes, the chart
    /// sized to its frame, margins and pages, the root placed, publishing recorded.
    void Run(CLayoutInfo &info);
    /// After a step that wrote only values of the positions of `boxes` (the step's record
    /// tells): keeps the chart's layout when it is the kept result of the last whole run, its
    /// inputs the same but for the model's serial, nothing in the chart reads a value of
    /// another box, and every one of `boxes` measures again exactly as that run measured it
    /// (ChartLayoutRunValues.cpp). The boxes show their new content; otherwise their content
    /// is to be laid out again by a run, which keeps the nodes' styles when the answer says
    /// they hold.
    EValueEditLayout KeepAfterValueEdits(CLayoutInfo &info, const std::vector<CZTBox *> &boxes);
    /// After a step that gave the positions of `boxes` nothing but other sizes and sizing
    /// options (a box resized by its handle; the step's record names them), where the model
    /// moved by nothing else since the chart's styles were read: the styles the nodes keep
    /// follow the model, the boxes' nodes read their sizing again, their content is laid out
    /// again by the run, and every other box takes its measuring from its trace where the
    /// last run's inputs hold (as after values, ChartLayoutRunValues.cpp). False, and nothing
    /// done, otherwise: the run reads the styles afresh.
    bool FollowOwnSizings(CLayoutInfo &info, const std::vector<CZTBox *> &boxes);
    /// Whether a box's values reach nothing in the chart but that box's own content: no rule,
    /// formula field, field rule set or dotted line by key reads them, no multi-record or
    /// free-form box gathers by them, and no aux line or line label shows a box's texts.
    bool ValuesReachOnlyTheirBoxes() const;

private:
    /// After values were written that a run measures anew (KeepAfterValueEdits): names in
    /// `info` the run whose measuring the boxes' traces hold when the next run reads what it
    /// read (the chart's inputs as `run` read them), so that boxes other than `boxes` whose own
    /// inputs are the same take their measuring from their traces (ChartLayoutRunValues.cpp).
    void takeTracesAfterValueEdits(const SChartLayoutRun &run, const std::vector<CZTBox *> &boxes);
    void measureAndOutline(SChartLayoutRun &run);
    /// The boxes whose measuring this run did not pass by as the run `run` left them, each as
    /// its contours from the root down and a null (see nsLayout::MakeOutlineAgain), into
    /// `changed`; false when the measuring did not pass the others by so.
    bool changedSince(std::uint32_t run, const CLayoutInfo &info,
                      std::vector<nsLayout::IContour *> &changed) const;
    /// The engine's result, once the run is done with it: kept with the chart for the next
    /// run's final pass when it may serve it (nsLayout::MayMakeOutlineAgain), else freed.
    void freeOrKeepOutline(SChartLayoutRun &run);
    /// Step 8 to the reach; with `outlineAhead` the root's child extents are taken as that
    /// rectangle (the engine's outline before its store, see movesAhead).
    void normalise(SChartLayoutRun &run, const CDRect *outlineAhead = nullptr);
    /// Whether the run may take the tree's moves before the engine's connecting walk
    /// (movesAhead): the reach taken ahead, no shadowed box, the bands' move known.
    bool movesMayBeTakenAhead(const SChartLayoutRun &run);
    /// The normalisation and the frame from the engine's root outline `outline`, and the
    /// bands' move as the last run found it, taken between its laying out and its connecting.
    void movesAhead(SChartLayoutRun &run, const CDRect &outline);
    /// Checks the bands' move `run` just made against the one taken ahead (a run that finds
    /// it otherwise is laid out again), or holds it for the next run.
    void bandsMoveTaken(SChartLayoutRun &run);
    /// Whether the segments the takings wrote at their final places took the moves the run
    /// makes (the table's MovesAhead) and none changed after; true without them.
    bool writtenAheadStands(const SChartLayoutRun &run) const;
    /// Whether the root's child extents the store wrote are the outline taken ahead.
    bool outlineAheadStands(const SChartLayoutRun &run) const;
    /// Whether the normalisation's move may wait for the later ones: nothing before them
    /// reads the tree's places but the reach, which is taken as the moved tree gives it.
    bool normalisationMayWait(const SChartLayoutRun &run);
    /// Notes the corner of the connectors' union `connectors` (with the normalisation's move)
    /// for the next run, held when the corner alone decides the reach with them.
    void learnConnectorsReach(const SChartLayoutRun &run, const CDRect &connectors);
    /// Whether the tree's moves may wait past the bands for the root's placing, whose walk
    /// over the boxes' extents makes them: nothing between them reads the tree's places (no
    /// free objects are laid out against the chart).
    bool movesMayWaitForExtents(const SChartLayoutRun &run);
    void frameAndMargins(SChartLayoutRun &run);
    void bands(SChartLayoutRun &run);
    void placeRoot(SChartLayoutRun &run);
    void removals(SChartLayoutRun &run);
    void records(SChartLayoutRun &run);
    /// Moves the tree, the aux lines and the free objects by the pending delta; with
    /// `treeMayWait` the tree's move waits for the next one (the caller knows that nothing
    /// reads the tree's places before it).
    void applyPending(SChartLayoutRun &run, bool treeMayWait = false);
    /// Makes the tree's waiting move, when one waits.
    void moveWaitingTree(SChartLayoutRun &run);
    void moveAll(const CDPoint &delta);
    /// The box sizes of one run: measured, or for a run outside the boxes those measured last.
    void sizeBoxes(CLayoutInfo &info);
    /// The epoch's first walk (CChartFreeFormLayout::SetFreeFormBoxInfo), which measures the
    /// boxes too as it meets them where levelsForWalkMeasuring answers a level count.
    void boxKindsAndMeasuring(SChartLayoutRun &run);
    /// The level count the boxes are measured for in the epoch's first walk; -1 where they
    /// are measured in a walk of their own after the first engine pass.
    int levelsForWalkMeasuring(const SChartLayoutRun &run) const;
    /// Whether the boxes measured in the first walk stand, the run's level count `levels`
    /// and whether the first pass ran known (checked builds assert it); false, and they are
    /// to be measured again, otherwise.
    bool walkMeasuringStands(int levels, bool firstPassRan);
    /// The box sizing walks: each box measured at stages 0, 1 and 2; the sizes kept.
    void measureBoxes(CLayoutInfo &info);
    /// The walk flags that reach the boxes the sizing walks measure.
    int measuredBoxesWalk() const;
    // A run of the external scope over the inputs of the last whole run keeps its result.
    void keptResult(std::array<double, 17> &out) const;
    /// Reads the run's inputs into it; false when the run is not one to keep. Without
    /// `withTreeStamp` the tree's stamp (a walk over every node) is left at 0.
    bool keepInputs(SChartLayoutRun &run, bool withTreeStamp = true);
    /// Whether the run keeps the last one's result (then done with it).
    bool kept(SChartLayoutRun &run);
    /// Keeps what a whole run read and left, for the next run.
    void keepResult(SChartLayoutRun &run);

    CTessarin &m_chart;
    /// The boxes measured in the epoch's first walk (boxKindsAndMeasuring), for the level
    /// count `m_levelsInWalk`; whether that measuring went to its end (MeasureInOrder's answer).
    bool m_measuredInWalk = false;
    bool m_listedInWalk = false;
    int m_levelsInWalk = -1;
};

} // namespace kvx

#pragma once

// CChartOutline: the outline engine's view of a chart (IOutline): its orientation, alignment
// and drill size, its root, and what its level tables (CChartLevelTables) hold for the
// automatic styles; and the layout run in which the nodes keep what they read of the model.
// The chart owns one and reaches it as Outline() (ChartOutline.cpp).

#include "Tessarin/Boxes/BoxMeasuringOrder.h"
#include "Tessarin/Contours/ZTContourRecords.h"
#include "Tessarin/Contours/ZTKeptConnectors.h"
#include "Tessarin/Elements/ChartLevelTables.h"
#include "Tessarin/Elements/ChartRunState.h"
#include "Tessarin/Elements/ChartVisitOrders.h"
#include "Tessarin/Elements/ZTContourStyles.h"
#include "Tessarin/Layout/FirstPassMemo.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Views/LayoutRunSettings.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class CLayoutInfo;
class IElementHost;

class CChartOutline final : public nsLayout::IOutline, public IChartRunState
{
public:
    explicit CChartOutline(IElementHost &chart)
        : m_chart(chart)
        , m_levelTables(chart)
    {}
    CChartOutline(const CChartOutline &) = delete;
    CChartOutline &operator=(const CChartOutline &) = delete;

    // IOutline
    void MapOrientation(int &orientation) override;
    bool OptimizeRatio(double &ratio) override;
    void BoxAlignment(int &alignment) override;
    void DrillSize(double &width, double &height) override;
    nsLayout::IContour *RootContour() override;
    int AutoStyles(int &levels) override;
    /// Entry `level` - 1 of the largest-branch table; 1 outside the table.
    int GetMaxContoures(int level) override;
    /// Entry `level` - 1 of the leaf-count table; 1 outside the table.
    int GetContourWithoutChilds(int level) override;
    int AutoStyleFirstLevel() override { return 0; }
    bool ResortPeers() override { return false; }
    bool MirrorLastBranch() override { return false; }
    nsLayout::SFirstPassMemo *FirstPassMemo() override { return &m_firstPassMemo; }
    /// In a run: the epoch of the nodes' choices (see ChoicesWalked) and the settings the
    /// nodes' choice answers read beside it (none for a chart with drill maps, whose settings
    /// make boxes drills).
    bool StylingInputs(nsLayout::SStylingInputs &inputs) override;
    /// The open run's first walk of a new styles epoch has read every node's choice record
    /// (CZTContourRecords::ChoicesWalked): where they are all as an earlier epoch's walk left
    /// them over the same tree, the nodes' choices are that epoch's, and the engine's first
    /// pass may take its last result as it would within one epoch (SFirstPassMemo). Until
    /// then, and where any differs, the choices are the styles epoch's own.
    void ChoicesWalked();
    /// Every node's layout flags, borders, layout style and demotion, in the tree's order.
    void StylingSnapshot(std::vector<std::int64_t> &out) override;

    /// The nodes' compact answers for the runs of the current styles epoch.
    CZTContourRecords &Records() { return m_records; }
    /// The model connectors the nodes looked up outside their records in the kept styles'
    /// epoch (CZTNodeContour's connectors), made at the first such look.
    CZTKeptConnectors &KeptConnectors()
    {
        if (!m_keptConnectors)
            m_keptConnectors = std::make_unique<CZTKeptConnectors>();
        return *m_keptConnectors;
    }
    /// The tree counted by level, which the automatic styles read.
    CChartLevelTables &LevelTables() override { return m_levelTables; }
    const CChartLevelTables &LevelTables() const override { return m_levelTables; }
    /// The chart style's orientation (0 top down, 1 left to right, 2 right to left, 3 bottom
    /// up), read when a layout run opens.
    int GetChartOrientation() const override { return m_runSettings.orientation; }
    /// Takes the chart style's map orientation as the chart's orientation.
    void SetChartOrientation();
    /// Both passes of the outline engine over the tree in one layout run, the level tables
    /// counted first; the tree keeps the results.
    void LayOutOutline(CLayoutInfo *info);

    /// A layout run: while it is open the nodes read each position's styles once and keep
    /// them (the model must not change meanwhile). Runs do not nest; 0 while none is open.
    /// Opening a run from outside the chart's Layout also forgets the result the next Layout
    /// could keep.
    void OpenLayoutRun();
    /// Opens a run and keeps the chart's kept layout: for the chart's own Layout.
    void OpenRunKeepingLayout();
    void CloseLayoutRun()
    {
        m_layoutRun = 0;
        m_records.RunClosed();
    }
    /// The model moved by a step that only wrote values no style reads (the caller proved it):
    /// the styles kept for the model as it was stay valid for it as it is now. Outside a run.
    void FollowValueEdits();
    /// The model moved since the styles were read by nothing but boxes' sizes and their own
    /// sizing options (ChartModelSerialBesideSizings), and the nodes of every box so changed
    /// forgot what they kept of them (CZTNodeContour::ForgetOwnSizing; the caller names them
    /// from the step's record): the styles kept for the model as it was hold for it as it is
    /// now. Outside a run; false, and nothing done, otherwise.
    bool FollowOwnSizings();
    /// The open run wrote a change of the model that no node's style reads (the root's place
    /// the sub-chart keeps), the model's serial beside the objects made on a read `before` it
    /// (ChartModelSerialBesideReadMade) and its serial beside the sizes
    /// `besideBefore` (ChartModelSerialBesideSizes): when the styles were read for the model as
    /// it was then, they hold for the model as it is now; the segments' styles alike, read
    /// for the model beside the sizes (the run's own first reads may have made objects).
    void FollowRunOwnChange(std::uint64_t before, std::uint64_t besideBefore);
    std::uint32_t LayoutRun() const override { return m_layoutRun; }
    /// Outside a run: whether the model moved since the last run read it by nothing but boxes'
    /// sizes (ChartModelSerialBesideSizes, beside the objects made on a read), over the same
    /// tree and document mode. False in a run, before the first, or when the model cannot be
    /// followed.
    bool OnlySizesChangedSinceRun() const;
    /// The same for a model that moved by nothing but boxes' sizes and their own box formats
    /// (ChartModelSerialBesideLooks): their borders, fills and shapes, which no build reads.
    bool OnlyLooksChangedSinceRun() const;
    /// The same for a model that moved by nothing but boxes' border colours since the last
    /// run read it (ChartModelSerialBesidePaint): the layout stands as it is, only painted
    /// otherwise.
    bool OnlyColoursChangedSinceRun() const;
    /// The chart was painted again for boxes' new colours without a run: the styles the nodes
    /// keep are read anew by the next run and never taken as current before it.
    void NoteColoursRepainted() { m_coloursSinceRun = true; }
    /// What the nodes' kept styles are valid for in an open run (0 outside one): the number
    /// of the run that last found the model or the chart's tree changed. Runs over an
    /// unchanged model and tree keep it, so the styles read once serve them all.
    std::uint32_t StylesEpoch() const override { return m_layoutRun != 0 ? m_stylesEpoch : 0; }
    /// In a run: the epoch whose choices the nodes' choice records answer (the styles epoch, or
    /// an earlier one whose first walk left the same records, see ChoicesWalked); 0 outside.
    std::uint32_t ChoicesEpoch() const { return m_layoutRun != 0 ? m_choicesEpoch : 0; }
    /// What the connectors' segments' styles are valid for in an open run (0 outside one):
    /// the styles epoch, or an earlier one when nothing but boxes' sizes changed since that
    /// epoch read the model, over the same tree and document mode, and the chart's rules give
    /// nothing (a size decides no line, arrow, visibility or model connector). A segment made
    /// in it keeps its line style, width and model connector's answers for its runs.
    std::uint32_t SegmentsEpoch() const override { return m_layoutRun != 0 ? m_segmentsEpoch : 0; }
    /// The same for a paint (see KeptStylesEpoch).
    std::uint32_t KeptSegmentsEpoch() const
    {
        return m_layoutRun != 0 || m_paintStylesEpoch != 0 ? m_segmentsEpoch : 0;
    }
    /// What the nodes' kept styles answer for: in a run its styles epoch; outside one, while
    /// a paint reads the chart, the epoch of the last run if the model, the tree and the
    /// document mode are still as that run found them (a paint changes none of them), so
    /// that painting asks each node's kept answers rather than its position; 0 otherwise.
    std::uint32_t KeptStylesEpoch() const
    {
        return m_layoutRun != 0 ? m_stylesEpoch : m_paintStylesEpoch;
    }
    /// A paint of the chart begins and ends (paints nest; the outermost decides). A layout
    /// run opened meanwhile ends the paint's use of the kept styles.
    void OpenPaintReading();
    void ClosePaintReading();
    /// The number of the last layout run (0 before the first).
    std::uint32_t GetLayoutGeneration() const override { return m_lastLayoutRun; }
    /// A count that moves with every layout run opened and every write of a node's place,
    /// extents or size outside a run (NoteNodeWritten): while it stands, the nodes' geometry
    /// is as it was (CLayoutKeep's tree stamp).
    std::uint64_t NodeWrites() const { return m_nodeWrites; }
    /// A node's place, extents or size written outside a layout run (a box edited in place).
    void NoteNodeWritten() { ++m_nodeWrites; }
    /// What the open run read of the chart style and the view settings (LayoutRun() != 0).
    const SLayoutRunSettings &RunSettings() const { return m_runSettings; }
    /// Chart settings the contours ask for, read once per run (at each question outside one).
    int RunDrillLabelMode();
    int RunDrillLabelAlignment();
    bool RunShowsHiddenBoxes();
    /// What the nodes read alike in a styles epoch, kept for the epoch it was read in.
    SZTEpochShared &EpochShared() { return m_epochShared; }
    /// The orders of the open run's walks over the whole tree (forgotten as each run opens).
    CChartVisitOrders &VisitOrders() { return m_visitOrders; }
    /// The list the run's measuring walk writes its nodes to (its storage kept between runs).
    std::vector<CZTGroupBox *> &MeasuredOrder() { return m_measuredOrder; }
    /// The measuring walk's boxes kept for the next run that takes their traces.
    CBoxMeasuringOrder &MeasuringOrder() { return m_measuringOrder; }

private:
    void readRunSettings();
    /// The styles hold for the model as it is now: so do the segments' styles.
    void followSegmentsSerial();
    /// The styles hold for the model as it is now: so do the serials beside sizes and looks
    /// and beside colours taken with them.
    void followLooksSerial();
    /// The serial beside sizes and sizings (ChartModelSerialBesideSizings) for the model the
    /// styles are now read for.
    void takeSizingSerial();

    IElementHost &m_chart;
    std::uint32_t m_layoutRun = 0;
    std::uint32_t m_lastLayoutRun = 0;
    std::uint64_t m_nodeWrites = 0;
    std::uint32_t m_stylesEpoch = 0;
    /// The epoch whose choices the nodes' choice records answer in m_stylesEpoch.
    std::uint32_t m_choicesEpoch = 0;
    /// The model's change serial beside the objects made on a read
    /// (ChartModelSerialBesideReadMade) that the styles epoch read.
    std::uint64_t m_stylesModelSerial = 0;
    std::uint64_t m_stylesTreeChanges = 0;
    int m_stylesDocumentMode = -1;
    std::uint32_t m_paintStylesEpoch = 0;
    int m_paintDepth = 0;
    std::uint32_t m_segmentsEpoch = 0;
    /// The model's change serial beside boxes' sizes (ChartModelSerialBesideSizes) that the
    /// styles epoch read.
    std::uint64_t m_segmentsModelSerial = 0;
    /// The model's change serial beside boxes' sizes and looks (ChartModelSerialBesideLooks)
    /// the last run read, and whether it was taken.
    std::uint64_t m_looksModelSerial = 0;
    /// The same beside boxes' colours alone (ChartModelSerialBesidePaint).
    std::uint64_t m_paintModelSerial = 0;
    /// The model's change serial beside boxes' sizes and sizings (ChartModelSerialBesideSizings)
    /// for the model the styles are read for, and whether it was taken.
    std::uint64_t m_sizingModelSerial = 0;
    bool m_sizingFollowed = false;
    /// Set by NoteColoursRepainted, cleared as a run reads the styles anew.
    bool m_coloursSinceRun = false;
    bool m_looksFollowed = false;
    SLayoutRunSettings m_runSettings;
    CChartLevelTables m_levelTables;
    CZTContourRecords m_records;
    SZTEpochShared m_epochShared;
    CChartVisitOrders m_visitOrders;
    std::vector<CZTGroupBox *> m_measuredOrder;
    CBoxMeasuringOrder m_measuringOrder;
    nsLayout::SFirstPassMemo m_firstPassMemo;
    /// Behind the run's members: most charts never make it.
    std::unique_ptr<CZTKeptConnectors> m_keptConnectors;
};

} // namespace kvx

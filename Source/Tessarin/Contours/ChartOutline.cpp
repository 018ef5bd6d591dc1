#include "Tessarin/Contours/ChartOutline.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTBoxIndex.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/Model/ChartModel_p.h"

#include <utility>

namespace kvx {

namespace chart_outline {
/// The project parameter holding the automatic style rule of charts laid out for publishing.
constexpr int autoStyleParameter = 10007;
} // namespace chart_outline

void CChartOutline::OpenLayoutRun()
{
    m_chart.LayoutSteps().ForgetKeptLayout();
    OpenRunKeepingLayout();
}

void CChartOutline::OpenRunKeepingLayout()
{
    // Never 0 (no run), and never the number of a run before: a node's kept styles of an
    // earlier run are stale.
    ++m_lastLayoutRun;
    if (m_lastLayoutRun == 0)
        ++m_lastLayoutRun;
    m_layoutRun = m_lastLayoutRun;
    ++m_nodeWrites;
    m_paintStylesEpoch = 0;
    m_visitOrders.Forget();
    // The styles kept from an earlier run stay valid while the model and the tree are as
    // they were when that run opened; a model whose changes cannot be followed is read anew.
    // Objects made where a read first asked for them (the box designs a chart's first run
    // makes) change no read's answer: the styles read as they were made hold after them.
    std::uint64_t serial = 0;
    const bool followed = ChartModelSerialBesideReadMade(m_chart.GetXSubChart(), serial);
    const std::uint64_t treeChanges = m_chart.BoxIndex().Changes();
    // Styles resolve by the document's mode, which changes without a change of the model.
    const int documentMode = ChartModelDocumentMode(m_chart.GetXSubChart());
    const bool colours = std::exchange(m_coloursSinceRun, false);
    if (colours || !followed || m_stylesEpoch == 0 || serial != m_stylesModelSerial ||
        treeChanges != m_stylesTreeChanges || documentMode != m_stylesDocumentMode) {
        // The segments' styles hold where nothing but boxes' sizes changed since they were
        // read, over the same tree, and no rule can give a line by a box's size.
        std::uint64_t besideSizes = 0;
        const bool sizesOnly = followed && m_segmentsEpoch != 0 && m_stylesEpoch != 0 &&
                               treeChanges == m_stylesTreeChanges &&
                               documentMode == m_stylesDocumentMode &&
                               ChartModelSerialBesideSizes(m_chart.GetXSubChart(), besideSizes) &&
                               besideSizes == m_segmentsModelSerial &&
                               ChartModelRulesGiveNothing(m_chart.GetXSubChart());
        // The nodes' kept styles hold no box's size: they stay as read.
        m_epochShared.keptFrom = sizesOnly ? m_stylesEpoch : 0;
        m_epochShared.keptInto = sizesOnly ? m_layoutRun : 0;
        m_records.KeepOverSizesInto(sizesOnly ? m_layoutRun : 0, m_epochShared.keptFrom);
        m_stylesEpoch = m_layoutRun;
        m_choicesEpoch = m_stylesEpoch;
        m_stylesModelSerial = serial;
        m_stylesTreeChanges = treeChanges;
        m_stylesDocumentMode = documentMode;
        if (!sizesOnly) {
            m_segmentsEpoch = m_stylesEpoch;
            besideSizes = 0;
            ChartModelSerialBesideSizes(m_chart.GetXSubChart(), besideSizes);
        }
        m_segmentsModelSerial = besideSizes;
        followLooksSerial();
        takeSizingSerial();
    }
    m_records.RunOpened(m_stylesEpoch);
    readRunSettings();
}

void CChartOutline::followSegmentsSerial()
{
    std::uint64_t besideSizes = 0;
    if (ChartModelSerialBesideSizes(m_chart.GetXSubChart(), besideSizes))
        m_segmentsModelSerial = besideSizes;
}

void CChartOutline::followLooksSerial()
{
    std::uint64_t besideLooks = 0, besidePaint = 0;
    m_looksFollowed = ChartModelSerialBesideLooks(m_chart.GetXSubChart(), besideLooks) &&
                      ChartModelSerialBesidePaint(m_chart.GetXSubChart(), besidePaint);
    m_looksModelSerial = besideLooks;
    m_paintModelSerial = besidePaint;
}

void CChartOutline::takeSizingSerial()
{
    m_sizingFollowed = ChartModelSerialBesideSizings(m_chart.GetXSubChart(), m_sizingModelSerial);
}

bool CChartOutline::FollowOwnSizings()
{
    std::uint64_t serial = 0, besideSizings = 0;
    if (m_layoutRun != 0 || m_stylesEpoch == 0 || m_coloursSinceRun || !m_sizingFollowed ||
        !ChartModelSerialBesideReadMade(m_chart.GetXSubChart(), serial) ||
        !ChartModelSerialBesideSizings(m_chart.GetXSubChart(), besideSizings) ||
        besideSizings != m_sizingModelSerial ||
        m_chart.BoxIndex().Changes() != m_stylesTreeChanges ||
        ChartModelDocumentMode(m_chart.GetXSubChart()) != m_stylesDocumentMode)
        return false;
    m_stylesModelSerial = serial;
    followSegmentsSerial();
    followLooksSerial();
    return true;
}

bool CChartOutline::OnlyLooksChangedSinceRun() const
{
    std::uint64_t besideLooks = 0;
    return m_layoutRun == 0 && m_stylesEpoch != 0 && m_looksFollowed &&
           m_chart.BoxIndex().Changes() == m_stylesTreeChanges &&
           ChartModelDocumentMode(m_chart.GetXSubChart()) == m_stylesDocumentMode &&
           ChartModelSerialBesideLooks(m_chart.GetXSubChart(), besideLooks) &&
           besideLooks == m_looksModelSerial;
}

bool CChartOutline::OnlyColoursChangedSinceRun() const
{
    std::uint64_t besidePaint = 0;
    return m_layoutRun == 0 && m_stylesEpoch != 0 && m_looksFollowed &&
           m_chart.BoxIndex().Changes() == m_stylesTreeChanges &&
           ChartModelDocumentMode(m_chart.GetXSubChart()) == m_stylesDocumentMode &&
           ChartModelSerialBesidePaint(m_chart.GetXSubChart(), besidePaint) &&
           besidePaint == m_paintModelSerial;
}

bool CChartOutline::OnlySizesChangedSinceRun() const
{
    std::uint64_t besideSizes = 0;
    return m_layoutRun == 0 && m_stylesEpoch != 0 && m_segmentsEpoch != 0 &&
           m_chart.BoxIndex().Changes() == m_stylesTreeChanges &&
           ChartModelDocumentMode(m_chart.GetXSubChart()) == m_stylesDocumentMode &&
           ChartModelSerialBesideSizes(m_chart.GetXSubChart(), besideSizes) &&
           besideSizes == m_segmentsModelSerial;
}

void CChartOutline::FollowValueEdits()
{
    // The kept serial is taken as current before this step without a check. Every step reaches
    // the chart's owner, and one that changes what a node's styles read (a box's line or look,
    // the chart's style or rules, their undo and redo) reports a change the chart lays out for:
    // that run finds the serial moved and reads the styles afresh (OpenRunKeepingLayout).
    // Between runs the model moves otherwise only by steps of values no style reads (followed
    // here one by one), by objects a read makes (a chart printed meanwhile; left out of the
    // serial), by a step rolled back (the model as it was) and by a run's own change
    // (FollowRunOwnChange). A step whose record asks the chart for nothing or for a repaint
    // only must change nothing the nodes keep.
    std::uint64_t serial = 0;
    if (m_layoutRun != 0 || m_stylesEpoch == 0 || m_coloursSinceRun ||
        !ChartModelSerialBesideReadMade(m_chart.GetXSubChart(), serial) ||
        m_chart.BoxIndex().Changes() != m_stylesTreeChanges ||
        ChartModelDocumentMode(m_chart.GetXSubChart()) != m_stylesDocumentMode)
        return;
    m_stylesModelSerial = serial;
    followSegmentsSerial();
    followLooksSerial();
    takeSizingSerial();
}

void CChartOutline::FollowRunOwnChange(std::uint64_t before, std::uint64_t besideBefore)
{
    if (m_layoutRun == 0 || m_stylesEpoch == 0 ||
        m_chart.BoxIndex().Changes() != m_stylesTreeChanges ||
        ChartModelDocumentMode(m_chart.GetXSubChart()) != m_stylesDocumentMode)
        return;
    std::uint64_t serial = 0;
    if (before == m_stylesModelSerial &&
        ChartModelSerialBesideReadMade(m_chart.GetXSubChart(), serial)) {
        m_stylesModelSerial = serial;
        followLooksSerial();
        takeSizingSerial();
    }
    // The first run of a chart makes the box designs its reads first ask for, which the
    // segments' serial does not count: it follows where nothing else changed.
    if (besideBefore == m_segmentsModelSerial)
        followSegmentsSerial();
}

void CChartOutline::OpenPaintReading()
{
    if (m_paintDepth++ > 0)
        return;
    m_paintStylesEpoch = 0;
    if (m_layoutRun != 0 || m_stylesEpoch == 0 || m_coloursSinceRun)
        return;
    std::uint64_t serial = 0;
    if (ChartModelSerialBesideReadMade(m_chart.GetXSubChart(), serial) &&
        serial == m_stylesModelSerial && m_chart.BoxIndex().Changes() == m_stylesTreeChanges &&
        ChartModelDocumentMode(m_chart.GetXSubChart()) == m_stylesDocumentMode)
        m_paintStylesEpoch = m_stylesEpoch;
}

void CChartOutline::ClosePaintReading()
{
    if (m_paintDepth > 0 && --m_paintDepth == 0)
        m_paintStylesEpoch = 0;
}

void CChartOutline::readRunSettings()
{
    m_runSettings.Read(m_chart.GetXSubChart(), m_chart.Settings().IsShowHiddenBoxes());
}

void CChartOutline::SetChartOrientation()
{
    CChartStyle style(CChartStyle::mOrientation);
    ChartModelChartStyle(m_chart.GetXSubChart(), style);
    m_runSettings.orientation = SLayoutRunSettings::Orientation(style.m_orientation);
}

int CChartOutline::RunDrillLabelMode()
{
    if (m_layoutRun == 0)
        readRunSettings();
    return m_runSettings.drillLabelMode;
}

int CChartOutline::RunDrillLabelAlignment()
{
    if (m_layoutRun == 0)
        readRunSettings();
    return m_runSettings.drillLabelAlignment;
}

bool CChartOutline::RunShowsHiddenBoxes()
{
    if (m_layoutRun == 0)
        readRunSettings();
    return m_runSettings.showHiddenBoxes;
}

void CChartOutline::LayOutOutline(CLayoutInfo *info)
{
    struct SRun
    {
        CChartOutline &outline;
        ~SRun() { outline.CloseLayoutRun(); }
    } run{*this};
    OpenLayoutRun();
    m_levelTables.UpdateForEpoch(StylesEpoch());
    // Both passes over one maker tree: nothing is measured between them.
    nsLayout::CLayoutMaker *root =
        nsLayout::MakeOutline(*this, info, nsLayout::PrepareOutlineTree(*this, info));
    nsLayout::FreeOutline(root);
}

void CChartOutline::ChoicesWalked()
{
    if (m_layoutRun != 0 && m_stylesEpoch != 0 && m_records.Epoch() == m_stylesEpoch)
        m_choicesEpoch = m_records.ChoicesWalked(m_stylesEpoch);
}

bool CChartOutline::StylingInputs(nsLayout::SStylingInputs &inputs)
{
    if (m_layoutRun == 0 || m_stylesEpoch == 0 || m_chart.Settings().HasDrillMaps())
        return false;
    inputs.stylesEpoch = m_choicesEpoch;
    inputs.settings[0] = m_runSettings.orientation;
    inputs.settings[1] = m_runSettings.boxAlignment;
    inputs.settings[2] = m_runSettings.drillLabelMode;
    inputs.settings[3] = m_runSettings.drillLabelAlignment;
    inputs.settings[4] = m_runSettings.collapseBranches;
    inputs.settings[5] = m_runSettings.showHiddenBoxes;
    inputs.settings[6] = m_chart.IsIgnoreCollapsed();
    inputs.settings[7] = m_chart.IsForPublishing();
    return true;
}

void CChartOutline::StylingSnapshot(std::vector<std::int64_t> &out)
{
    m_chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &values = *static_cast<std::vector<std::int64_t> *>(data);
            values.push_back(std::int64_t(node->GetLayoutFlags()));
            values.push_back(node->BoxBorder());
            values.push_back(node->GroupBorder());
            values.push_back(node->GetLayoutStyle());
            values.push_back(node->GroupDemote());
        },
        wfHidden | wfCollapsed, &out);
}

void CChartOutline::MapOrientation(int &orientation)
{
    if (m_layoutRun == 0)
        readRunSettings();
    orientation = m_runSettings.orientation;
}

bool CChartOutline::OptimizeRatio(double &ratio)
{
    ratio = -1;
    return false;
}

void CChartOutline::BoxAlignment(int &alignment)
{
    if (m_layoutRun == 0)
        readRunSettings();
    alignment = m_runSettings.boxAlignment;
}

void CChartOutline::DrillSize(double &width, double &height)
{
    const CDSize size = m_chart.Settings().GetDrillSize();
    width = size.cx;
    height = size.cy;
}

nsLayout::IContour *CChartOutline::RootContour()
{
    return m_chart.GetRootGroupBox();
}

int CChartOutline::AutoStyles(int &levels)
{
    levels = m_levelTables.GetVisibleLevels();
    // Only a chart laid out for publishing takes an automatic rule: the project's parameter.
    if (!m_chart.IsForPublishing())
        return -1;
    XChSubChart *subChart = m_chart.GetXSubChart();
    XProject *project = subChart ? XGetProject(subChart) : nullptr;
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    XVariant value;
    if (!services ||
        !services->Parameters().GetParamValue(chart_outline::autoStyleParameter, -1, value) ||
        value.GetKind() != xvInt)
        return -1;
    return value.GetInt();
}

int CChartOutline::GetMaxContoures(int level)
{
    return m_levelTables.GetMaxContoures(level);
}

int CChartOutline::GetContourWithoutChilds(int level)
{
    return m_levelTables.GetContourWithoutChilds(level);
}

} // namespace kvx

// The chart's answers to the outline engine (IOutline): its orientation, alignment and drill
// size, its root, and what its level tables (CChartLevelTables) hold for the automatic styles;
// and the layout run in which the nodes keep what they read of the model.

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/ChartModel_p.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ZTBox.h"

namespace kvx {

namespace {
/// The project parameter holding the automatic style rule of charts laid out for publishing.
constexpr int autoStyleParameter = 10007;
} // namespace

void CTessarin::openLayoutRun()
{
    // Never 0 (no run), and never the number of a run before: a node's kept styles of an
    // earlier run are stale.
    ++m_lastLayoutRun;
    if (m_lastLayoutRun == 0)
        ++m_lastLayoutRun;
    m_layoutRun = m_lastLayoutRun;
    // The styles kept from an earlier run stay valid while the model and the tree are as
    // they were when that run opened; a model whose changes cannot be followed is read anew.
    std::uint64_t serial = 0;
    const bool followed = ChartModelChangeSerial(m_subChart, serial);
    const std::uint64_t treeChanges = m_index.Changes();
    // Styles resolve by the document's mode, which changes without a change of the model.
    const int documentMode = ChartModelDocumentMode(m_subChart);
    if (!followed || m_stylesEpoch == 0 || serial != m_stylesModelSerial ||
        treeChanges != m_stylesTreeChanges || documentMode != m_stylesDocumentMode) {
        m_stylesEpoch = m_layoutRun;
        m_stylesModelSerial = serial;
        m_stylesTreeChanges = treeChanges;
        m_stylesDocumentMode = documentMode;
    }
    readRunSettings();
}

void CTessarin::readRunSettings()
{
    m_runSettings.Read(m_subChart, IsShowHiddenBoxes());
}

void CTessarin::SetChartOrientation()
{
    CChartStyle style(CChartStyle::mOrientation);
    ChartModelChartStyle(m_subChart, style);
    m_runSettings.orientation = SLayoutRunSettings::Orientation(style.m_orientation);
}

int CTessarin::RunDrillLabelMode()
{
    if (m_layoutRun == 0)
        readRunSettings();
    return m_runSettings.drillLabelMode;
}

int CTessarin::RunDrillLabelAlignment()
{
    if (m_layoutRun == 0)
        readRunSettings();
    return m_runSettings.drillLabelAlignment;
}

bool CTessarin::RunShowsHiddenBoxes()
{
    if (m_layoutRun == 0)
        readRunSettings();
    return m_runSettings.showHiddenBoxes;
}

void CTessarin::LayOutOutline(CLayoutInfo *info)
{
    struct SRun
    {
        CTessarin &chart;
        ~SRun() { chart.CloseLayoutRun(); }
    } run{*this};
    OpenLayoutRun();
    m_levelTables.Update();
    nsLayout::PrepareOutline(*this, info);
    nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(*this, info);
    nsLayout::FreeOutline(root);
}

void CTessarin::MapOrientation(int &orientation)
{
    if (m_layoutRun == 0)
        readRunSettings();
    orientation = m_runSettings.orientation;
}

bool CTessarin::OptimizeRatio(double &ratio)
{
    ratio = -1;
    return false;
}

void CTessarin::BoxAlignment(int &alignment)
{
    if (m_layoutRun == 0)
        readRunSettings();
    alignment = m_runSettings.boxAlignment;
}

void CTessarin::DrillSize(double &width, double &height)
{
    const CDSize size = GetDrillSize();
    width = size.cx;
    height = size.cy;
}

nsLayout::IContour *CTessarin::RootContour()
{
    return m_root;
}

int CTessarin::AutoStyles(int &levels)
{
    levels = m_levelTables.GetVisibleLevels();
    // Only a chart laid out for publishing takes an automatic rule: the project's parameter.
    if (!GetZTPubAdvancedDataInterface().Get())
        return -1;
    XProject *project = m_subChart ? XGetProject(m_subChart) : nullptr;
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    XVariant value;
    if (!services ||
        !services->Parameters().GetParamValue(autoStyleParameter, -1, value) ||
        value.GetKind() != xvInt)
        return -1;
    return value.GetInt();
}

int CTessarin::GetMaxContoures(int level)
{
    return m_levelTables.GetMaxContoures(level);
}

int CTessarin::GetContourWithoutChilds(int level)
{
    return m_levelTables.GetContourWithoutChilds(level);
}

} // namespace kvx

// What the chart reads of the project's view settings, its additional drills and of its chart's
// style, the room of a drill arrow and the height of a box's symbol row.

#include "Tessarin/Chart/ChartViewSettings.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"

namespace kvx {

namespace {
constexpr int additionalDrillParameter = 1277;
constexpr int additionalDrillIndex = -1;
constexpr std::size_t additionalDrillEntry = 4;

/// The project's view settings with `member` asked for; false (and the defaults) without a
/// project or its settings.
bool readProjectStyle(XChSubChart *subChart, std::int32_t member, CProjectStyle &style)
{
    XProject *project = subChart ? XGetProject(subChart) : nullptr;
    style.m_members = member;
    return project && project->GetProjectStyle(style) && (style.m_members & member);
}

/// The chart style of the chart holding `subChart`, with `member` asked for; the style's
/// defaults without a chart or when the chart answers nothing.
CChartStyle readChartStyle(XChSubChart *subChart, std::int32_t member)
{
    CChartStyle style(member);
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    for (CDataUnknown *up = object ? object->GetHolder() : nullptr; up; up = up->GetHolder()) {
        if (CachedCast<XChart>(static_cast<XDataUnknown *>(up))) {
            if (!chart_access::GetChartStyle(up, style))
                style = CChartStyle(member);
            break;
        }
    }
    return style;
}
} // namespace

bool CChartViewSettings::IsShowSymbols() const
{
    CProjectStyle style(CProjectStyle::mShowSymbols);
    return readProjectStyle(m_chart.GetXSubChart(), CProjectStyle::mShowSymbols, style)
               ? style.m_showSymbols != 0
               : true;
}

bool CChartViewSettings::IsShowHiddenBoxes() const
{
    CProjectStyle style(CProjectStyle::mShowHiddenBoxes);
    return readProjectStyle(m_chart.GetXSubChart(), CProjectStyle::mShowHiddenBoxes, style) &&
           style.m_showHiddenBoxes != 0;
}

bool CChartViewSettings::IsShowHiddenLines() const
{
    CProjectStyle style(CProjectStyle::mShowHiddenLines);
    return readProjectStyle(m_chart.GetXSubChart(), CProjectStyle::mShowHiddenLines, style) &&
           style.m_showHiddenLines != 0;
}

bool CChartViewSettings::IsShowPageLines() const
{
    CProjectStyle style(CProjectStyle::mShowPageLines);
    return readProjectStyle(m_chart.GetXSubChart(), CProjectStyle::mShowPageLines, style) &&
           style.m_showPageLines != 0;
}

bool CChartViewSettings::IsShowComments() const
{
    CProjectStyle style(CProjectStyle::mShowComments);
    return readProjectStyle(m_chart.GetXSubChart(), CProjectStyle::mShowComments, style)
               ? style.m_showComments != 0
               : true;
}

int CChartViewSettings::GetChartArrowStyle() const
{
    return readChartStyle(m_chart.GetXSubChart(), CChartStyle::mArrowStyle).m_arrowStyle;
}

int CChartViewSettings::GetDrillLabelStyle() const
{
    // The style keeps the label type under a member bit of its own, apart from the arrow's.
    return readChartStyle(m_chart.GetXSubChart(), CChartStyle::mDrillLabelType).m_drillLabelType;
}

int CChartViewSettings::GetDottedReportStyle() const
{
    // Within a layout run (and the runs after it while the model is unchanged) the chart
    // style reads as it did.
    const std::uint32_t epoch = m_chart.RunState().StylesEpoch();
    if (epoch != 0 && epoch == m_dottedReportEpoch)
        return m_dottedReportStyle;
    m_dottedReportStyle =
        readChartStyle(m_chart.GetXSubChart(), CChartStyle::mDottedReportType).m_dottedReportType;
    m_dottedReportEpoch = epoch;
    return m_dottedReportStyle;
}

bool CChartViewSettings::IsCollapseBranches() const
{
    // Every box asks while it is measured: an open layout run answers what it read.
    if (m_chart.Outline().LayoutRun() != 0)
        return m_chart.Outline().RunSettings().collapseBranches;
    return readChartStyle(m_chart.GetXSubChart(), CChartStyle::mCollapseBranches)
               .m_collapseBranches != 0;
}

bool CChartViewSettings::IsMergeFields() const
{
    return readChartStyle(m_chart.GetXSubChart(), CChartStyle::mMergeFields).m_mergeFields != 0;
}

CDSize CChartViewSettings::GetDrillSize() const
{
    if (m_chart.GetAttributes().m_excludeDrillSpaces)
        return CDSize(0, 0);
    switch (GetChartArrowStyle()) {
    case casOutside1:
        return CDSize(0.25, 0.25);
    case casOutside2:
        return CDSize(0.4, 0.11);
    case casInside3:
    case casInside4:
        return CDSize(0, 0);
    case casOutside5:
        return CDSize(0.8, 0.19);
    default:
        return CDSize(0.25, 0.22);
    }
}

double CChartViewSettings::GetControlStripHeight() const
{
    // Kept per chart (not per process), so that every chart measures at the resolution it
    // was made at and no chart shares a value another thread may be writing.
    if (m_controlStripHeight < 1e-6) {
        const int resolution = CChartUnits::GetDCResolution().cy;
        const int symbol = CZTBoxSymbolGeometry::GetSymbolPixelSize(nullptr, CZTBox::stCollapse).cy;
        m_controlStripHeight = double(symbol) / (resolution > 0 ? resolution : 96);
    }
    return m_controlStripHeight;
}

void CChartViewSettings::ReadAdditionalDrills()
{
    // Emptied first: every Init reads the list anew instead of adding its ids again.
    m_additionalDrills.clear();
    XChSubChart *subChart = m_chart.GetXSubChart();
    XProject *project = subChart ? XGetProject(subChart) : nullptr;
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    XVariant value;
    if (!services ||
        !services->Parameters().GetParamValue(additionalDrillParameter, additionalDrillIndex,
                                              value) ||
        value.GetKind() != xvBytes)
        return;
    const unsigned char *bytes = value.GetBytes();
    const std::size_t count = value.GetBytesLength() / additionalDrillEntry;
    for (std::size_t entry = 0; entry < count; ++entry) {
        std::uint32_t id = 0;
        for (std::size_t byte = 0; byte < additionalDrillEntry; ++byte)
            id |= std::uint32_t(bytes[entry * additionalDrillEntry + byte]) << (8 * byte);
        m_additionalDrills.insert(static_cast<std::int32_t>(id));
    }
}

bool CChartViewSettings::IsAdditionalDrill(long positionId) const
{
    return m_additionalDrills.count(positionId);
}

} // namespace kvx

#include "Corvalin/ChartDownLevel/DownLevelSettings.h"

#include "Corvalin/ChartDownLevel/DownLevelNumberFormat.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"

#include <algorithm>
#include <cmath>

namespace ZTX {

namespace {

enum : std::uint16_t {
    dlSettingsChartTag = 0x0020,
    dlSettingsUnitsTag = 0x0021,
    dlSettingsPageSetupTag = 0x0022,
    dlSettingsProjectFlagTag = 0x0098,
    dlSettingsPrintScalingTag = 0x009B,
    dlSettingsChartBoxTag = 0x0095,
    dlSettingsChartBoxShadowTag = 0x0096,
    dlSettingsChartBackgroundTag = 0x00A2,
};

/// The sub-chart style's members the print scaling and the page setup records read.
constexpr std::int32_t dlSettingsScalingMembers = 0x1FF00;
constexpr std::int32_t dlSettingsPageMembers = 0x1FF73;
constexpr std::int32_t dlSettingsChartBoxMembers = 0x3D;
constexpr std::int32_t dlSettingsMoneyMembers = 0x1FF;
/// Every title band is at least one inch.
constexpr int dlSettingsLeastBand = 144;
/// The page setup record's first word: every writer of this system writes 44, not 45.
constexpr std::uint16_t dlSettingsPageSetupWord = 44;
constexpr int dlSettingsPageSetupSize = 45;

} // namespace

CDownLevelSettings::CDownLevelSettings(CDownLevelWriter &writer)
    : m_writer(writer)
{}

int CDownLevelSettings::ShadowType(const kvx::CShadowStyle &shadow)
{
    return shadow.m_style >= 1 && shadow.m_style <= 9 ? shadow.m_style : 0;
}

int CDownLevelSettings::VerticalOffset(const kvx::CShadowStyle &shadow)
{
    const int units = CDownLevelWriter::ToDownLevelUnits(shadow.m_offsetY);
    return shadow.m_direction == 2 || shadow.m_direction == 3 ? -units : units;
}

int CDownLevelSettings::HorizontalOffset(const kvx::CShadowStyle &shadow)
{
    const int units = CDownLevelWriter::ToDownLevelUnits(shadow.m_offsetX);
    return shadow.m_direction == 1 || shadow.m_direction == 2 ? -units : units;
}

int CDownLevelSettings::BorderCode(int borderStyle)
{
    static constexpr int codes[] = {0, 10, 1, 12, 13, 14, 4, 31, 41, 51, 22, 23, 24};
    return borderStyle >= 1 && borderStyle <= 12 ? codes[borderStyle] : 0;
}

void CDownLevelSettings::WriteSettings(int boxCount)
{
    CRecordStream &stream = m_writer.Stream();
    CFixedRecord units = CFixedRecord::SelfSized(dlSettingsUnitsTag, 8);
    units.Set16(4, 144);
    units.Set16(6, 100);
    units.Write(stream);
    writeChartRecord(boxCount);

    kvx::CProjectStyle flag(kvx::CProjectStyle::mAutoRecalc);
    if (!m_writer.Project().GetProjectStyle(flag))
        flag = kvx::CProjectStyle(0);
    CFixedRecord project = CFixedRecord::SelfSized(dlSettingsProjectFlagTag, 4);
    project.Set16(2, flag.m_autoRecalc ? 1 : 0);
    project.Write(stream);
    writePrintRecords();
}

int CDownLevelSettings::titleBand(int first, int second)
{
    int band = dlSettingsLeastBand;
    for (int type : {first, second}) {
        kvx::XPtr<kvx::CSubTitle> title;
        kvx::CSubTitleStyle style(kvx::CSubTitleStyle::mWidth);
        if (m_writer.SubChart().GetSubTitle(type, &title) && title &&
            title->GetSubTitleStyle(style))
            band = std::max(band, CDownLevelWriter::ToDownLevelUnits(std::fabs(style.m_width)));
    }
    return band;
}

void CDownLevelSettings::writeChartRecord(int boxCount)
{
    CFixedRecord chart = CFixedRecord::SelfSized(dlSettingsChartTag, 34);
    chart.Set16(2, std::uint16_t(boxCount));

    kvx::XPropAuto<kvx::CMoneyStyleProp> money(dlSettingsMoneyMembers);
    if (!m_writer.Project().GetProp(&money, false))
        money.m_members = 0;
    WriteDownLevelMoneyFields(chart, 4, money, true);

    kvx::CBoxStyle box(kvx::CBoxStyle::mBackground);
    const bool solid = m_writer.SubChart().GetBoxStyle(box) &&
                       (box.m_members & kvx::CBoxStyle::mBackground) &&
                       box.m_background.m_type == kvx::bkSimple;
    if (solid) {
        m_writer.PutColour(chart, 16, box.m_background.m_color);
    } else {
        chart.Set32(16, 0xFFFFFFFFu);
        chart.Set16(32, 0xFF);
    }

    kvx::XPropAuto<kvx::CSpacingStyleProp> spacing(kvx::CSpacingStyle::mGroupDistance);
    if (m_writer.SubChart().GetProp(&spacing, false))
        chart.Set32(20, std::uint32_t(CDownLevelWriter::ToDownLevelUnits(spacing.m_groupDistance)));
    chart.Set32(24, std::uint32_t(titleBand(1, 3)));
    chart.Set32(28, std::uint32_t(titleBand(4, 6)));
    chart.Write(m_writer.Stream());
}

void CDownLevelSettings::writePrintRecords()
{
    using kvx::CSubChartStyle;
    CRecordStream &stream = m_writer.Stream();
    CSubChartStyle scaling(dlSettingsScalingMembers);
    if (!m_writer.SubChart().GetSubChartStyle(scaling))
        scaling = CSubChartStyle(0);
    CFixedRecord print = CFixedRecord::SelfSized(dlSettingsPrintScalingTag, 10);
    print.Set16(2, (scaling.m_pageFlags & CSubChartStyle::pfScaled) == 0 ? 1 : 0);
    print.Set16(6, std::uint16_t(scaling.m_pagesAcross));
    print.Set16(8, std::uint16_t(scaling.m_pagesDown));
    print.Write(stream);

    CSubChartStyle page(dlSettingsPageMembers);
    if (!m_writer.SubChart().GetSubChartStyle(page))
        page = CSubChartStyle(0);
    CFixedRecord setup = CFixedRecord::SelfSized(dlSettingsPageSetupTag, dlSettingsPageSetupSize);
    setup.Set16(0, dlSettingsPageSetupWord);
    setup.Set16(4, page.m_orientation != CSubChartStyle::orientPortrait ? 1 : 0);
    setup.Set16(6, (page.m_pageFlags & CSubChartStyle::pfDownThenOver) ? 1 : 0);
    setup.Set16(8, (page.m_pageFlags & CSubChartStyle::pfCentreVert) ? 1 : 0);
    setup.Set16(10, (page.m_pageFlags & CSubChartStyle::pfCentreHorz) ? 1 : 0);
    // The older readers take a margin unsigned: a negative one would come back as a margin of
    // millions of inches, so it is written as none.
    auto margin = [&page](int which) {
        const double inches = page.m_margins[std::size_t(which)];
        return std::uint32_t(std::max(CDownLevelWriter::ToDownLevelUnits(inches), 0));
    };
    setup.Set32(12, margin(0));
    setup.Set32(16, margin(2));
    setup.Set32(20, margin(1));
    setup.Set32(24, margin(3));
    setup.Set32(28, margin(0));
    setup.Set16(32, std::uint16_t(page.m_paperCode));
    setup.Write(stream);
}

void CDownLevelSettings::WriteChartLook()
{
    CRecordStream &stream = m_writer.Stream();
    kvx::CBoxStyle box(dlSettingsChartBoxMembers);
    if (!m_writer.SubChart().GetBoxStyle(box))
        box = kvx::CBoxStyle(0);
    CFixedRecord look = CFixedRecord::SelfSized(dlSettingsChartBoxTag, 16);
    look.Set16(2, std::uint16_t(BorderCode(box.m_borderStyle)));
    look.Set16(8, box.m_borderPattern == kvx::lsDashed   ? 4
                  : box.m_borderPattern == kvx::lsDotted ? 3
                                                         : 1);
    m_writer.PutColour(look, 10, box.m_borderColor);
    look.Write(stream);

    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    if (!m_writer.SubChart().GetShadowStyle(shadow))
        shadow = kvx::CShadowStyle(0);
    CFixedRecord shade = CFixedRecord::SelfSized(dlSettingsChartBoxShadowTag, 16);
    shade.Set16(2, std::uint16_t(ShadowType(shadow)));
    shade.Set16(4, std::uint16_t(VerticalOffset(shadow)));
    shade.Set16(6, std::uint16_t(HorizontalOffset(shadow)));
    m_writer.PutColour(shade, 8, shadow.m_color);
    m_writer.PutColour(shade, 12, shadow.m_highlight);
    shade.Write(stream);

    kvx::CBoxStyle background(kvx::CBoxStyle::mBackground);
    if (m_writer.SubChart().GetBoxStyle(background) &&
        (background.m_members & kvx::CBoxStyle::mBackground) &&
        background.m_background.m_type != kvx::bkSimple) {
        const int number = m_writer.FindOrAddBackground(background, true);
        if (number != -1)
            stream.WriteValue32(dlSettingsChartBackgroundTag, std::uint32_t(number));
    }
}

} // namespace ZTX

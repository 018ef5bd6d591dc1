#include "Corvalin/ChartLegacy/ChartSettingsGroup.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/LegacyTargets.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"

#include <cmath>

namespace ZTX {

namespace {

constexpr std::uint16_t settingsTextFormat = 0x4010;
constexpr std::uint16_t settingsTextFormatEnd = 0x6010;
constexpr std::uint16_t settingsGroupEnd = 0x6003;

enum : std::uint16_t {
    srChart = 0x20,
    srUnits = 0x21,
    srPageSetup = 0x22,
    srAccepted23 = 0x23,
    srRootBox = 0x24,
    srAccepted52 = 0x52,
    srAttribute = 0x61,
    srDeviceMode = 0x89,
    srAccepted91 = 0x91,
    srPrintScaling = 0x9B,
    srReportsChunk = 0xA7,
    srReportsSize = 0xA8,
};

constexpr int settingsUnitsSize = 8;
constexpr int settingsChartSize = 34;
/// File units per 100 inches when the units record gives none.
constexpr double settingsDefaultUnits = 14400.0;
/// Fill codes from this one on mean no colour of the file's palette.
constexpr std::uint16_t settingsNoFillCode = 69;
constexpr std::uint32_t settingsWhite = 0xFFFFFF;

const CGroupHandlerRegistration chartSettingsRegistration(
    CChartSettingsGroup::group, []() -> std::unique_ptr<IGroupHandler> {
        return std::make_unique<CChartSettingsGroup>();
    });

/// One narrow character of the file as a separator: that character and a terminator.
kvx::CSeparatorText settingsSeparator(char narrow)
{
    const QString wide = zt::platform::ansiToUnicode(QByteArrayView(&narrow, 1));
    kvx::CSeparatorText text{};
    if (!wide.isEmpty())
        text[0] = wide.at(0).unicode();
    return text;
}

/// The amount and money formats share three fields of the chart record.
template <class Style> void settingsNumberFields(Style &style, const char *data)
{
    if (data[9] != 0) {
        style.m_thousandsSeparator = settingsSeparator(data[9]);
        style.m_members |= Style::mThousandsSeparator;
    }
    if (data[8] != 0) {
        style.m_decimalSeparator = settingsSeparator(data[8]);
        style.m_members |= Style::mDecimalSeparator;
    }
    if (LegacyS16(data, 12) > 0) {
        style.m_decimals = LegacyS16(data, 12);
        style.m_members |= Style::mDecimals;
    }
}

} // namespace

CChartSettingsGroup::CChartSettingsGroup()
{
    CLegacyAccumulators::ResetDefaultText(m_defaultText);
}

CChartSettingsGroup *CChartSettingsGroup::Of(const CReader &reader)
{
    return dynamic_cast<CChartSettingsGroup *>(reader.GroupHandler(group));
}

void CChartSettingsGroup::OnChartSettingsGroup(CReader &reader, std::uint16_t tag,
                                               std::uint16_t length, const char *data)
{
    if (reader.Pass() == 0) {
        onFirstPass(reader, tag, length, data);
        return;
    }
    if (reader.Pass() != 1)
        return;
    if (!data) {
        if (tag == settingsTextFormat) {
            m_collected.Shadow().m_offsetX = 0;
            m_collected.Shadow().m_offsetY = 0;
            m_collected.ClearMasks();
        } else if (tag == settingsTextFormatEnd) {
            onDefaultTextEnd(reader);
        } else if (tag == settingsGroupEnd) {
            onGroupEnd(reader);
        }
        return;
    }
    switch (tag) {
    case srChart:
        onChartRecord(reader, length, data);
        return;
    case srUnits:
        onUnits(reader, length, data);
        return;
    case srPageSetup:
        m_page.OnPageSetup(reader, length, data);
        return;
    case srAccepted23:
        LegacyNeed(length, 10);
        return;
    case srRootBox:
        LegacyNeed(length, 2);
        m_rootBox = LegacyU16(data, 0);
        return;
    case srAccepted52:
        LegacyNeed(length, 2);
        return;
    case srAttribute:
        onAttribute(reader, length, data);
        return;
    case srDeviceMode:
        m_page.OnDeviceMode(length, data);
        return;
    case srAccepted91:
        LegacyNeedSized(length, data, 2);
        return;
    case srPrintScaling:
        m_page.OnPrintScaling(length, data);
        return;
    case srReportsSize:
        // The size counts the bytes after this record's header at most.
        m_reports.OnSize(length, data, reader.RemainingBytes() - 4 - long(length));
        return;
    case srReportsChunk:
        onReportsChunk(reader, length, data);
        return;
    default:
        onStyleRecord(reader, tag, length, data);
        return;
    }
}

void CChartSettingsGroup::onFirstPass(CReader &reader, std::uint16_t tag, std::uint16_t length,
                                      const char *data)
{
    if (tag == settingsTextFormat && !data) {
        CLegacyAccumulators::ResetDefaultText(m_defaultText);
        return;
    }
    if (tag != srAttribute || !data || reader.GroupTop() != settingsTextFormat)
        return;
    const CLegacyAttribute attribute = ReadLegacyAttribute(length, data);
    if (attribute.run == 0)
        CLegacyAccumulators::CollectText(reader, attribute, m_defaultText, true);
}

void CChartSettingsGroup::onUnits(CReader &reader, std::uint16_t length, const char *data)
{
    LegacyNeedSized(length, data, settingsUnitsSize);
    double product = double(LegacyU16(data, 4)) * double(LegacyU16(data, 6));
    if (product == 0 || LegacyU16(data, 2) != 0)
        product = settingsDefaultUnits;
    reader.SetDistanceScale(100.0 / product);
}

void CChartSettingsGroup::onChartRecord(CReader &reader, std::uint16_t length, const char *data)
{
    LegacyNeedSized(length, data, settingsChartSize);
    kvx::CSubChart *subChart = reader.SubChart();
    CLegacyModeScope mode(reader);
    // The widths of the header (subtitles 1 and 3) and of the footer (4 and 6).
    const std::pair<int, std::array<int, 2>> widths[] = {{24, {1, 3}}, {28, {4, 6}}};
    for (const auto &[at, titles] : widths) {
        const std::int32_t width = LegacyS32(data, at);
        if (width == 0 || !subChart)
            continue;
        kvx::XPropAuto<kvx::CSubTitleStyleProp> style(kvx::CSubTitleStyle::mWidth);
        style.m_width = LegacyDistance(reader, std::fabs(double(width)));
        for (int type : titles) {
            kvx::XPtr<kvx::CSubTitle> title;
            if (subChart->GetSubTitle(type, &title) && title)
                LegacyApply(reader, title.Get(), &style);
        }
    }

    kvx::XPropAuto<kvx::CAmountStyleProp> amount(0);
    settingsNumberFields(static_cast<kvx::CAmountStyle &>(amount), data);
    LegacyProjectDefault(reader, &amount);

    kvx::XPropAuto<kvx::CMoneyStyleProp> money(0);
    kvx::CMoneyStyle &format = money;
    settingsNumberFields(format, data);
    if (data[4] != 0) {
        const QByteArrayView symbol(data + 4, 4);
        const qsizetype end = symbol.indexOf('\0');
        const QString wide = zt::platform::ansiToUnicode(end < 0 ? symbol : symbol.first(end));
        format.m_currencySymbol = {};
        for (qsizetype i = 0; i < wide.size() && i < 4; ++i)
            format.m_currencySymbol[std::size_t(i)] = wide.at(i).unicode();
        format.m_members |= kvx::CMoneyStyle::mCurrencySymbol;
    }
    // A symbol in front of the amount: "-$1" and "$1"; behind it: "-1 $" and "1 $".
    const bool symbolFirst = LegacyU16(data, 10) != 0;
    format.m_negativeFormat = symbolFirst ? 2 : 5;
    format.m_positiveFormat = symbolFirst ? 0 : 1;
    format.m_members |= kvx::CMoneyStyle::mNegativeFormat | kvx::CMoneyStyle::mPositiveFormat;
    LegacyProjectDefault(reader, &money);

    kvx::XPropAuto<kvx::CBoxStyleProp> box(kvx::CBoxStyle::mBackground);
    box.m_background.SetType(kvx::bkSimple);
    box.m_background.m_flags = 0;
    box.m_background.m_color =
        LegacyU16(data, 32) < settingsNoFillCode ? LegacyColour(data, 16) : settingsWhite;
    LegacyApply(reader, subChart, &box);

    if (LegacyS32(data, 20) >= 0) {
        kvx::XPropAuto<kvx::CSpacingStyleProp> spacing(kvx::CSpacingStyle::mGroupDistance);
        spacing.m_groupDistance = LegacyDistance(reader, LegacyU32(data, 20));
        LegacyApply(reader, subChart, &spacing);
    }
}

void CChartSettingsGroup::onAttribute(CReader &reader, std::uint16_t length, const char *data)
{
    const CLegacyAttribute attribute = ReadLegacyAttribute(length, data);
    if (attribute.run == 0)
        m_collected.Collect(reader, attribute);
    if (attribute.id == laNameFormat) {
        kvx::XPropAuto<kvx::CNameStyleProp> names(kvx::CNameStyle::mNameFormat);
        names.m_nameFormat = PersonNameFormatFromLegacy(attribute.value);
        LegacyProjectDefault(reader, &names);
    }
}

void CChartSettingsGroup::onReportsChunk(CReader &reader, std::uint16_t length, const char *data)
{
    std::optional<QByteArray> complete = m_reports.OnChunk(length, data);
    if (!complete)
        return;
    kvx::XBacking &backing = LegacyBacking(reader);
    kvx::XVariant value;
    value.SetBytes(std::uint32_t(complete->size()), complete->constData());
    *complete = QByteArray();
    backing.ConvertReports(reader.Project(), value);
}

void CChartSettingsGroup::onDefaultTextEnd(CReader &reader)
{
    if (m_collected.Shadow().m_members != 0)
        m_collected.NormaliseShadow();
    LegacyProjectDefault(reader, &m_collected.Text());
    LegacyProjectDefault(reader, &m_collected.Shadow());
    LegacyChartDefault(reader, &m_collected.Text(), true);
    LegacyChartDefault(reader, &m_collected.Shadow(), true);
    m_collected.ClearMasks();
}

void CChartSettingsGroup::onGroupEnd(CReader &reader)
{
    kvx::CSubChart *subChart = reader.SubChart();
    if (!subChart)
        return;
    kvx::XPropAuto<kvx::CSubChartStyleProp> page(kvx::CSubChartStyle::AllMembers);
    subChart->GetSubChartStyle(page);
    m_page.ApplyTo(page);
    LegacyApply(reader, subChart, &page);
}

} // namespace ZTX

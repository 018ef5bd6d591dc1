// The settings group of older chart files read into a project: the distance unit, the page
// setup with its print scaling and paper, the chart record's widths, formats and fill, the
// sub-chart's box look, and the report definitions handed to the host once complete.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/ChartLegacy/ChartSettingsGroup.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Smorvale/Model/XIterator.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::LegacyChartSettingsTest {

using namespace chart_file;

/// A record's data of `size` bytes, zero but for the fields put in.
struct Fields
{
    explicit Fields(int size, bool sized = true)
        : bytes(size, '\0')
    {
        if (sized)
            u16(0, size);
    }
    Fields &u16(int at, int value)
    {
        bytes[at] = char(value & 0xFF);
        bytes[at + 1] = char(value >> 8 & 0xFF);
        return *this;
    }
    Fields &u32(int at, std::int64_t value)
    {
        u16(at, int(value & 0xFFFF));
        return u16(at + 2, int(value >> 16 & 0xFFFF));
    }
    Fields &byte(int at, int value)
    {
        bytes[at] = char(value);
        return *this;
    }
    operator QByteArray() const { return bytes; }
    QByteArray bytes;
};

QByteArray settings(const QByteArray &inside)
{
    return stream(documentRecords(marker(0x4003) + inside + marker(0x6003)));
}

/// The page setup record: orientation, the four margins and the paper, in file units.
QByteArray pageSetup(bool landscape, std::int64_t margin, int paper)
{
    Fields page(44);
    page.u16(4, landscape ? 1 : 0);
    for (int at : {12, 16, 20, 24})
        page.u32(at, margin);
    page.u16(32, paper);
    return record(0x22, page);
}

QByteArray printScaling(int scale, int across = 1, int down = 1)
{
    return record(0x9B, Fields(10).u16(4, scale).u16(6, across).u16(8, down));
}

/// The project's field-category default of the property's kind into `property`; false when
/// no design list holds one.
bool projectDefault(CProject &project, XProperty &property)
{
    XPtr<XObj> map;
    if (!project.FindChild(ciDesignMap, ciProject, &map) || !map)
        return false;
    XPtr<XIterator> lists;
    map->AsDataUnknown()->GetChildren(ciDesignList, &lists);
    XPtr<XObj> list;
    while (lists && lists->Next(list)) {
        XPtr<CDesignItem> item;
        if (auto *own = dynamic_cast<CDesignList *>(list->AsDataUnknown());
            own && own->FindItem(property.GetPropId(), &item) && item)
            return item->GetProp(&property, false);
    }
    return false;
}

QByteArray attribute(int id, std::int32_t value, int run = 0)
{
    return record(0x61, Fields(8, false).u16(0, id).u32(2, value).u16(6, run));
}

constexpr std::uint16_t askingGroup = 0x407C;

/// What a later group sees of the settings group's default text style.
struct CDefaultTextSeen
{
    bool found = false;
    CTextStyle text{0};
};

CDefaultTextSeen &defaultTextSeen()
{
    static CDefaultTextSeen seen;
    return seen;
}

class CDefaultTextAsker final : public ZTX::IGroupHandler
{
public:
    void OnRecord(ZTX::CReader &reader, std::uint16_t tag, std::uint16_t, const char *) override
    {
        if (reader.Pass() != 1 || tag != askingGroup)
            return;
        const ZTX::CChartSettingsGroup *settings = ZTX::CChartSettingsGroup::Of(reader);
        defaultTextSeen().found = settings != nullptr;
        if (settings)
            defaultTextSeen().text = settings->DefaultText();
    }
};

const ZTX::CGroupHandlerRegistration askingRegistration(askingGroup, []() {
    return std::unique_ptr<ZTX::IGroupHandler>(new CDefaultTextAsker);
});

class LegacyChartSettings : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }
    /// Reads `bytes` into a new project; the read's result.
    int read(const QByteArray &bytes)
    {
        project = emptyProject(host);
        return readInto(host, *project, bytes);
    }
    CSubChart *subChart() const
    {
        return dynamic_cast<CSubChart *>(project->Document().OwnSubChart());
    }
    CSubChartStyle page() const
    {
        CSubChartStyle style(CSubChartStyle::AllMembers);
        EXPECT_TRUE(subChart() && subChart()->GetSubChartStyle(style));
        return style;
    }

    Host host;
    XPtr<CProject> project;
};

TEST_F(LegacyChartSettings, LetterLandscapeWithQuarterInchMargins)
{
    // An empty settings group: the page setup's start values.
    ASSERT_EQ(read(settings(QByteArray())), prOk);
    CSubChartStyle style = page();
    EXPECT_EQ(style.m_orientation, CSubChartStyle::orientLandscape);
    EXPECT_EQ(style.m_paperCode, 1);
    EXPECT_DOUBLE_EQ(style.m_pageSize[0], 10.5);
    EXPECT_DOUBLE_EQ(style.m_pageSize[1], 8.0);
    EXPECT_EQ(style.m_pageFlags & 0x1FF, 0x31);
    EXPECT_EQ(style.m_printScale, 100);
    EXPECT_EQ(style.m_pagesAcross, 1);

    // The same set by the record: 36 units are a quarter inch.
    ASSERT_EQ(read(settings(pageSetup(true, 36, 1))), prOk);
    style = page();
    EXPECT_DOUBLE_EQ(style.m_pageSize[0], 10.5);
    EXPECT_DOUBLE_EQ(style.m_pageSize[1], 8.0);
    for (double margin : style.m_margins)
        EXPECT_DOUBLE_EQ(margin, 0.25);
    EXPECT_EQ(style.m_pageMargins, style.m_margins);

    ASSERT_EQ(read(settings(pageSetup(false, 72, 9))), prOk) << "A4 portrait, half-inch margins";
    style = page();
    EXPECT_EQ(style.m_orientation, CSubChartStyle::orientPortrait);
    EXPECT_DOUBLE_EQ(style.m_pageSize[0], 210 / 25.4 - 1.0);
    EXPECT_DOUBLE_EQ(style.m_pageSize[1], 297 / 25.4 - 1.0);

    ASSERT_EQ(read(settings(pageSetup(false, 1000, 1))), prOk) << "margins wider than the paper";
    style = page();
    EXPECT_DOUBLE_EQ(style.m_pageSize[0], 0.0);
    EXPECT_DOUBLE_EQ(style.m_pageSize[1], 0.0);
}

TEST_F(LegacyChartSettings, ThePageSetupsFlagsOriginAndOverlap)
{
    Fields setup(44);
    setup.u16(4, 1).u16(6, 1).u16(8, 1).u16(10, 0).u32(28, -72).u16(32, 1);
    for (int at : {12, 16, 20, 24})
        setup.u32(at, 36);
    setup.u32(36, -288).u32(40, 144);
    ASSERT_EQ(read(settings(record(0x22, setup) + printScaling(2000))), prOk);
    const CSubChartStyle style = page();
    EXPECT_EQ(style.m_pageFlags & (CSubChartStyle::pfCentreHorz | CSubChartStyle::pfCentreVert |
                                   CSubChartStyle::pfDownThenOver | CSubChartStyle::pfScaled),
              CSubChartStyle::pfCentreVert | CSubChartStyle::pfDownThenOver |
                  CSubChartStyle::pfScaled);
    EXPECT_DOUBLE_EQ(style.m_margins[0], 0.5) << "a quarter inch at twice the size";
    EXPECT_DOUBLE_EQ(style.m_overlap, 1.0);
    EXPECT_DOUBLE_EQ(style.m_chartOffset[0], 2.0 - 0.5);
    EXPECT_DOUBLE_EQ(style.m_chartOffset[1], 1.0 + 14.0 / 72 - 0.5);
    EXPECT_DOUBLE_EQ(style.m_pageSize[0], 11 - 1.0);
    EXPECT_EQ(style.m_printScale, 200);
}

TEST_F(LegacyChartSettings, TheUnitsRecordSetsTheDistanceScale)
{
    struct Case
    {
        int flag;
        int first;
        int second;
        double inches; ///< of 144 file units
    };
    const std::vector<Case> cases = {
        {0, 144, 100, 1.0},  // the default scale
        {0, 72, 100, 2.0},   // 72 units to the inch
        {1, 72, 100, 1.0},   // a flag: the default whatever the product
        {0, 0, 100, 1.0},    // no product: the default
        {0, 100, 0, 1.0},
        {0, 288, 100, 0.5},
    };
    for (const Case &c : cases) {
        const QByteArray units = record(0x21, Fields(8).u16(2, c.flag).u16(4, c.first).u16(6, c.second));
        ASSERT_EQ(read(settings(units + pageSetup(true, 144, 1))), prOk);
        EXPECT_DOUBLE_EQ(page().m_margins[0], c.inches)
            << c.flag << " " << c.first << " x " << c.second;
    }
    EXPECT_EQ(read(settings(record(0x21, Fields(8).bytes.left(7)))), prBrokenRecords)
        << "shorter than its declared size";
}

TEST_F(LegacyChartSettings, PrintScaleGivesTheZoom)
{
    struct Case
    {
        int scale;
        int zoom;
        double margin;
    };
    for (const Case &c : {Case{50, 10, 0.25 * 0.05}, Case{5000, 400, 0.25 * 5}, Case{1500, 150, 0.375},
                          Case{0, 100, 0.25}}) {
        ASSERT_EQ(read(settings(printScaling(c.scale, 0, 3))), prOk);
        const CSubChartStyle style = page();
        EXPECT_EQ(style.m_printScale, c.zoom) << c.scale;
        EXPECT_DOUBLE_EQ(style.m_margins[0], c.margin) << c.scale;
        EXPECT_EQ((style.m_pageFlags & CSubChartStyle::pfScaled) != 0, c.scale != 0) << c.scale;
        EXPECT_EQ(style.m_pagesAcross, 1) << "at least one page";
        EXPECT_EQ(style.m_pagesDown, 3);
    }
}

TEST_F(LegacyChartSettings, TheDeviceModeGivesOrientationAndPaper)
{
    auto deviceMode = [](int size, int extra, int fields, int length) {
        Fields mode(length, false);
        mode.u16(36, size).u16(38, extra).u32(40, fields).u16(44, 1).u16(46, 5);
        return record(0x89, mode);
    };
    ASSERT_EQ(read(settings(deviceMode(148, 0, 0x3, 156))), prOk);
    EXPECT_EQ(page().m_orientation, CSubChartStyle::orientPortrait);
    EXPECT_EQ(page().m_paperCode, 5);
    EXPECT_DOUBLE_EQ(page().m_pageSize[1], 14 - 0.5) << "Legal";
    ASSERT_EQ(read(settings(deviceMode(148, 20, 0x3, 156))), prOk);
    EXPECT_EQ(page().m_paperCode, 1) << "sizes that pass the record's end: ignored";
    ASSERT_EQ(read(settings(deviceMode(148, 0, 0x2, 156))), prOk);
    EXPECT_EQ(page().m_orientation, CSubChartStyle::orientLandscape) << "only the paper is given";
    EXPECT_EQ(page().m_paperCode, 5);
}

TEST_F(LegacyChartSettings, AReportBlobReachesTheHostOnceComplete)
{
    const QByteArray size = record(0xA8, Fields(4, false).u32(0, 100));
    const QByteArray sixty = record(0xA7, QByteArray(60, 'r'));
    const QByteArray forty = record(0xA7, QByteArray(40, 's'));
    struct Case
    {
        const char *what;
        QByteArray records;
        std::size_t conversions;
    };
    const std::vector<Case> cases = {
        {"60 + 40", size + sixty + forty, 1},
        {"60 + 60", size + sixty + sixty, 0},
        {"60 + 60 + 40: dropped chunks stay dropped", size + sixty + sixty + forty, 0},
        {"a chunk before the size", forty + size + sixty, 0},
        {"60 + 40 twice", size + sixty + forty + size + forty + sixty, 2},
        {"a size more than the file holds",
         record(0xA8, Fields(4, false).u32(0, 0x7FFFFFFF)) + sixty + forty, 0},
    };
    for (const Case &c : cases) {
        host.backing.reportConversions.clear();
        ASSERT_EQ(read(settings(c.records)), prOk) << c.what;
        EXPECT_EQ(host.backing.reportConversions.size(), c.conversions) << c.what;
        for (const auto &conversion : host.backing.reportConversions) {
            EXPECT_EQ(conversion.project, static_cast<XProject *>(project.Get())) << c.what;
            EXPECT_EQ(conversion.valueKind, xvBytes) << c.what;
        }
    }
    EXPECT_EQ(read(settings(record(0xA8, QByteArray(3, '\0')))), prBrokenRecords);
}

TEST_F(LegacyChartSettings, WithoutTheHostsBackingTheReadFails)
{
    host.app.backing = nullptr;
    const QByteArray blob = record(0xA8, Fields(4, false).u32(0, 4)) + record(0xA7, "abcd");
    EXPECT_EQ(read(settings(blob)), prReadFailed);
}

TEST_F(LegacyChartSettings, TheChartRecord)
{
    Fields chart(34);
    chart.byte(4, '$').byte(8, ',').byte(9, '.').u16(12, 3);
    chart.u32(24, -72).u32(28, 0).u32(20, 144).u16(32, 69);
    ASSERT_EQ(read(settings(record(0x20, chart))), prOk);
    EXPECT_EQ(project->Document().DocumentMode(), 0) << "the mode is set back";
    CSubChart *own = subChart();
    ASSERT_NE(own, nullptr);
    // The chart record's titles and fill went to the chart's design (mode 2).
    project->Creation().SetDocumentMode(2);
    for (int type : {1, 3}) {
        XPtr<CSubTitle> title;
        ASSERT_TRUE(own->GetSubTitle(type, &title));
        XPropAuto<CSubTitleStyleProp> width(CSubTitleStyle::mWidth);
        ASSERT_TRUE(title->GetProp(&width, false));
        EXPECT_DOUBLE_EQ(width.m_width, 0.5) << type;
    }
    CBoxStyle box(CBoxStyle::AllMembers);
    ASSERT_TRUE(own->GetBoxStyle(box));
    EXPECT_EQ(box.m_background.m_type, bkSimple);
    EXPECT_EQ(box.m_background.m_color, 0xFFFFFFu) << "fill code 69: white";

    XPropAuto<CMoneyStyleProp> money(CMoneyStyle::AllMembers);
    ASSERT_TRUE(projectDefault(*project, money));
    EXPECT_EQ(money.m_negativeFormat, 5);
    EXPECT_EQ(money.m_positiveFormat, 1);
    EXPECT_EQ(money.m_currencySymbol[0], u'$');
    EXPECT_EQ(money.m_currencySymbol[1], 0);
    EXPECT_EQ(money.m_decimalSeparator[0], u',');
    EXPECT_EQ(money.m_thousandsSeparator[0], u'.');
    EXPECT_EQ(money.m_decimals, 3);
    XPropAuto<CAmountStyleProp> amount(CAmountStyle::AllMembers);
    ASSERT_TRUE(projectDefault(*project, amount));
    EXPECT_EQ(amount.m_decimals, 3);
    EXPECT_EQ(amount.m_decimalSeparator[0], u',');

    chart.u16(10, 1).u16(32, 5).byte(16, 0x10).byte(17, 0x20).byte(18, 0x30);
    ASSERT_EQ(read(settings(record(0x20, chart))), prOk);
    project->Creation().SetDocumentMode(2);
    XPropAuto<CMoneyStyleProp> front(CMoneyStyle::AllMembers);
    ASSERT_TRUE(projectDefault(*project, front));
    EXPECT_EQ(front.m_negativeFormat, 2) << "the symbol in front";
    EXPECT_EQ(front.m_positiveFormat, 0);
    CBoxStyle filled(CBoxStyle::AllMembers);
    ASSERT_TRUE(subChart()->GetBoxStyle(filled));
    EXPECT_EQ(filled.m_background.m_color, 0x203010u) << "red 0x10, blue 0x20, green 0x30";

    EXPECT_EQ(read(settings(record(0x20, Fields(34).bytes.left(33)))), prBrokenRecords);
}

TEST_F(LegacyChartSettings, TheSubChartsBoxLook)
{
    Fields box(13);
    box.u16(2, 12).u16(4, 1).u16(8, 4).byte(10, 0x10).byte(11, 0x20).byte(12, 0x30);
    ASSERT_EQ(read(settings(record(0x95, box))), prOk);
    EXPECT_EQ(project->Document().DocumentMode(), 0) << "the mode is set back";
    project->Creation().SetDocumentMode(2);
    CBoxStyle style(CBoxStyle::AllMembers);
    ASSERT_TRUE(subChart()->GetBoxStyle(style));
    // A sub-chart's own box look has no shape of its own; the border is what it takes.
    EXPECT_EQ(style.m_borderStyle, 3);
    EXPECT_EQ(style.m_borderPattern, 0x12001);
    EXPECT_EQ(style.m_borderColor, 0x203010u);

    box.u16(8, 0);
    ASSERT_EQ(read(settings(record(0x95, box))), prOk);
    project->Creation().SetDocumentMode(2);
    ASSERT_TRUE(subChart()->GetBoxStyle(style));
    EXPECT_EQ(style.m_borderStyle, 0) << "no line: no border";
    EXPECT_EQ(style.m_borderPattern, 0x12000);
}

TEST_F(LegacyChartSettings, TheFirstPassReadsTheDefaultTextStyle)
{
    const QByteArray text = marker(0x4010) + attribute(1, 0x3) + attribute(3, 0x445566) +
                            attribute(7, 2) + attribute(9, 10) + attribute(6, 1) +
                            attribute(9, 30, 4) + marker(0x6010);
    const QByteArray asking = marker(askingGroup) + marker(askingGroup | 0x2000);
    defaultTextSeen() = CDefaultTextSeen();
    ASSERT_EQ(read(stream(documentRecords(marker(0x4003) + text + marker(0x6003) + asking))),
              prOk);
    ASSERT_TRUE(defaultTextSeen().found);
    const CTextStyle &seen = defaultTextSeen().text;
    EXPECT_EQ(seen.m_members, 0x3FF);
    EXPECT_EQ(seen.m_font.lfWeight, 700);
    EXPECT_EQ(seen.m_font.lfItalic, 1);
    EXPECT_EQ(seen.m_color, 0x445566u);
    EXPECT_EQ(seen.m_alignment, CTextStyle::alignRight);
    EXPECT_EQ(seen.m_font.lfHeight, -10) << "a run's height is not the default's";
    EXPECT_EQ(seen.m_wordWrap, 0) << "word wrap is not read into the default";
    EXPECT_EQ(seen.FaceName(), QStringLiteral("Calibri"));

    // The second pass gives the same look to the project's defaults.
    XPropAuto<CTextStyleProp> projectText(CTextStyle::AllMembers);
    ASSERT_TRUE(projectDefault(*project, projectText));
    EXPECT_EQ(projectText.m_color, 0x445566u);
    EXPECT_EQ(projectText.m_font.lfHeight, -10);
    EXPECT_EQ(projectText.m_wordWrap, 1);

    defaultTextSeen() = CDefaultTextSeen();
    ASSERT_EQ(read(stream(documentRecords(asking))), prOk);
    EXPECT_EQ(defaultTextSeen().text.m_color, 0x282828u) << "no settings: the start values";
    EXPECT_EQ(defaultTextSeen().text.m_font.lfHeight, -12);
}

TEST_F(LegacyChartSettings, AFooterWidthOfZeroLeavesTheFooter)
{
    Fields chart(34);
    chart.u32(24, 0).u32(28, 0);
    ASSERT_EQ(read(settings(record(0x20, chart))), prOk);
    project->Creation().SetDocumentMode(2);
    std::vector<double> before;
    for (int type : {1, 3, 4, 6}) {
        XPtr<CSubTitle> title;
        ASSERT_TRUE(subChart()->GetSubTitle(type, &title));
        XPropAuto<CSubTitleStyleProp> width(CSubTitleStyle::mWidth);
        title->GetProp(&width, false);
        before.push_back(width.m_width);
    }
    project->Creation().SetDocumentMode(0);
    chart.u32(24, 144);
    ASSERT_EQ(read(settings(record(0x20, chart))), prOk);
    project->Creation().SetDocumentMode(2);
    int i = 0;
    for (int type : {1, 3, 4, 6}) {
        XPtr<CSubTitle> title;
        ASSERT_TRUE(subChart()->GetSubTitle(type, &title));
        XPropAuto<CSubTitleStyleProp> width(CSubTitleStyle::mWidth);
        title->GetProp(&width, false);
        EXPECT_DOUBLE_EQ(width.m_width, type <= 3 ? 1.0 : before[std::size_t(i)]) << type;
        ++i;
    }
    project->Creation().SetDocumentMode(0);
}

} // namespace kvx::test::LegacyChartSettingsTest

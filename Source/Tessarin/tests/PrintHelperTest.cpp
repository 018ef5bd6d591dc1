// The print-setup layer: paper codes against Qt's page sizes both ways, the page setup
// written into a printer's settings and the printer's facts read back, and a fake printer's
// answers feeding the page grid of a chart, upright and turned.

#include "Corvalin/Styles/SubChartStyles.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/FakePrinterDevice.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PaperSizes.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterPaperTable.h"
#include "Tessarin/Pages/PrinterProfile.h"
#include "Tessarin/Pages/QtPrinterDevice.h"
#include "Tessarin/Pages/ZTPrintInfo.h"

#include <QPageLayout>
#include <QPrinter>

#include <gtest/gtest.h>

namespace kvx::test::PrintHelperTest {

constexpr double kEps = 1e-9;
/// Qt defines a few inch papers to the hundredth (envelope #10 is 4.12 wide, not 4⅛).
constexpr double kPublishedEps = 0.006;

/// Makes a printer the application's for one test.
class ApplicationPrinter
{
public:
    explicit ApplicationPrinter(IPrinterDevice &device)
        : m_previous(CPrintHelper::SetApplicationDevice(&device))
    {}
    ~ApplicationPrinter() { CPrintHelper::SetApplicationDevice(m_previous); }
    ApplicationPrinter(const ApplicationPrinter &) = delete;
    ApplicationPrinter &operator=(const ApplicationPrinter &) = delete;

private:
    IPrinterDevice *m_previous;
};

/// A printer that is there but cannot tell its page (a driver that fails).
class SilentPrinter final : public IPrinterDevice
{
public:
    bool ReadProfile(CPrinterProfile &) const override { return false; }
    bool WriteSetup(bool, short, int, int) override { return false; }
};

void expectSize(const CDSize &actual, double cx, double cy)
{
    EXPECT_NEAR(actual.cx, cx, kEps);
    EXPECT_NEAR(actual.cy, cy, kEps);
}

void expectRect(const CDRect &actual, const CDRect &expected)
{
    EXPECT_NEAR(actual.left, expected.left, kEps);
    EXPECT_NEAR(actual.top, expected.top, kEps);
    EXPECT_NEAR(actual.right, expected.right, kEps);
    EXPECT_NEAR(actual.bottom, expected.bottom, kEps);
}

struct PaperCase
{
    short paperId;
    QPageSize::PageSizeId size;
    double width; ///< portrait, in the paper's published unit
    double height;
    bool millimetres;
};

const PaperCase kPapers[] = {
    {1, QPageSize::Letter, 8.5, 11, false},
    {3, QPageSize::Tabloid, 11, 17, false},
    {4, QPageSize::Ledger, 17, 11, false},
    {5, QPageSize::Legal, 8.5, 14, false},
    {7, QPageSize::ExecutiveStandard, 7.25, 10.5, false},
    {8, QPageSize::A3, 297, 420, true},
    {9, QPageSize::A4, 210, 297, true},
    {11, QPageSize::A5, 148, 210, true},
    {12, QPageSize::JisB4, 257, 364, true},
    {13, QPageSize::JisB5, 182, 257, true},
    {20, QPageSize::Envelope10, 4.125, 9.5, false},
    {27, QPageSize::EnvelopeDL, 110, 220, true},
    {70, QPageSize::A6, 105, 148, true},
};

TEST(PaperSizes, CommonCodesMapToQtPageSizesBothWays)
{
    for (const PaperCase &paper : kPapers) {
        SCOPED_TRACE(paper.paperId);
        ASSERT_EQ(CPaperSizes::PageSizeOf(paper.paperId), paper.size);
        EXPECT_EQ(CPaperSizes::PaperIdOf(paper.size), paper.paperId);
        EXPECT_TRUE(CPaperSizes::IsKnown(paper.paperId));
        // Qt knows the same codes: the two tables agree.
        EXPECT_EQ(QPageSize::windowsId(paper.size), paper.paperId);
        const double perInch = paper.millimetres ? 25.4 : 1.0;
        const CDSize size = CPaperSizes::PortraitSize(paper.paperId);
        EXPECT_NEAR(size.cx, paper.width / perInch, paper.millimetres ? kEps : kPublishedEps);
        EXPECT_NEAR(size.cy, paper.height / perInch, paper.millimetres ? kEps : kPublishedEps);
    }
    // The default paper of a page setup is A4 to the last digit it stores.
    expectSize(CPaperSizes::PortraitSize(CPageSettings().m_paperId), CPageSettings().m_paperSize.cx,
               CPageSettings().m_paperSize.cy);
}

TEST(PaperSizes, CustomAndUnknownCodesFallBackToLetter)
{
    for (short unknown : {short(0), short(2), short(42), short(300), short(-1)}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(CPaperSizes::PageSizeOf(unknown).has_value());
        EXPECT_FALSE(CPaperSizes::IsKnown(unknown));
        expectSize(CPaperSizes::PortraitSize(unknown), 8.5, 11);
    }
    EXPECT_EQ(CPaperSizes::PaperIdOf(QPageSize::A0), CPaperSizes::CustomPaper);
    EXPECT_EQ(CPaperSizes::PaperIdOf(QPageSize::Custom), CPaperSizes::CustomPaper);
    expectSize(CPaperSizes::PortraitSize(QPageSize()), 8.5, 11);
}

TEST(PrintHelper, UpdateDevModeWritesOrientationAndPaperOrCustomSize)
{
    CFakePrinterDevice printer;
    CPrintHelper helper(&printer);
    CPageSettings settings;
    settings.m_paperId = 5;
    settings.m_landscape = true;
    ASSERT_TRUE(helper.UpdateDevMode(settings));
    EXPECT_EQ(printer.Profile().m_paperId, 5);
    EXPECT_TRUE(printer.Profile().m_landscape);
    expectSize(printer.Profile().m_paperSize, 14, 8.5);

    // A custom paper goes by its size, upright, in whole tenths of a millimetre.
    settings.m_paperId = CPaperSizes::CustomPaper;
    settings.m_paperSize = CDSize(12.00019, 10); // landscape: 10 wide upright
    ASSERT_TRUE(helper.UpdateDevMode(settings));
    EXPECT_EQ(printer.Profile().m_paperId, 0);
    expectSize(printer.Profile().m_paperSize, 3048 / 254.0, 2540 / 254.0);

    // Refused: an unknown code and a custom paper of no size leave the printer as it was.
    const int writes = printer.WriteCount();
    settings.m_paperId = 300;
    EXPECT_FALSE(helper.UpdateDevMode(settings));
    settings.m_paperId = CPaperSizes::CustomPaper;
    settings.m_paperSize = CDSize(0, 10);
    EXPECT_FALSE(helper.UpdateDevMode(settings));
    EXPECT_EQ(printer.WriteCount(), writes);
    expectSize(printer.Profile().m_paperSize, 3048 / 254.0, 2540 / 254.0);

    EXPECT_FALSE(CPrintHelper(nullptr).UpdateDevMode(settings)) << "no printer";
}

TEST(PrintHelper, UpdatePageSettingsReadsThePrinterAndFitsTheMargins)
{
    CPrinterProfile profile;
    profile.m_paperSize = CDSize(8.5, 11);
    profile.m_paperId = 1;
    profile.m_minMargins = CDRect(0.25, 0.3, 0.35, 0.4);
    profile.m_resolution = zt::platform::Size(300, 600);
    CFakePrinterDevice printer(profile);
    CPrintHelper helper(&printer);

    CPageSettings settings; // A4, margins 0
    settings.m_margins = CDRect(4, 0.5, 0.1, 0.2);
    settings.m_scalePercent = 70;
    ASSERT_TRUE(helper.UpdatePageSettings(settings, nullptr));
    EXPECT_EQ(settings.m_paperId, 1);
    expectSize(settings.m_paperSize, 8.5, 11);
    expectRect(settings.m_minMargins, profile.m_minMargins);
    EXPECT_EQ(settings.m_printerResolution, zt::platform::Size(300, 600));
    EXPECT_FALSE(settings.m_landscape);
    expectRect(settings.m_margins, CDRect(8.5 / 3, 0.5, 0.35, 0.4));
    EXPECT_EQ(settings.m_scalePercent, 70) << "the setup's own choices stay";

    // A printer that cannot tell leaves the settings as they were.
    SilentPrinter silent;
    CPageSettings untouched = settings;
    EXPECT_FALSE(CPrintHelper(&silent).UpdatePageSettings(untouched, nullptr));
    EXPECT_EQ(untouched.m_paperSize, settings.m_paperSize);
    EXPECT_EQ(untouched.m_margins, settings.m_margins);
}

TEST(PrintHelper, WithoutAPrinterThePaperFollowsItsCode)
{
    struct Case
    {
        short paperId;
        bool landscape;
        CDSize held;
        CDSize expected;
    };
    const Case cases[] = {
        {11, false, CDSize(1, 1), CDSize(148 / 25.4, 210 / 25.4)},
        {11, true, CDSize(1, 1), CDSize(210 / 25.4, 148 / 25.4)},
        {300, false, CDSize(1, 1), CDSize(8.5, 11)}, // unknown: letter
        {0, true, CDSize(20, 15), CDSize(20, 15)},   // custom: kept
    };
    CPrintHelper helper(nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paperId);
        CPageSettings settings;
        settings.m_paperId = c.paperId;
        settings.m_landscape = c.landscape;
        settings.m_paperSize = c.held;
        settings.m_margins = CDRect(0.5, 0.5, 0.5, 0.5);
        EXPECT_FALSE(helper.UpdatePageSettings(settings, nullptr));
        expectSize(settings.m_paperSize, c.expected.cx, c.expected.cy);
        EXPECT_EQ(settings.m_margins, CDRect(0.5, 0.5, 0.5, 0.5));
    }
}

TEST(PrintHelper, CopyPageSettingsTakesThePrinterFactsFieldByField)
{
    CPageSettings from;
    from.m_printerResolution = zt::platform::Size(1200, 600);
    from.m_paperSize = CDSize(14, 8.5);
    from.m_minMargins = CDRect(0.2, 0.3, 0.4, 0.5);
    from.m_landscape = true;
    from.m_paperId = 5;
    from.m_margins = CDRect(2, 2, 2, 2);
    from.m_scalePercent = 50;
    from.m_pagesAcross = 4;

    CPageSettings to;
    to.m_margins = CDRect(0.1, 1, 0.1, 5);
    to.m_scalePercent = 90;
    CFakePrinterDevice printer;
    CPrintHelper helper(&printer);
    // With a reference the printer is not asked: the copy is the answer.
    ASSERT_TRUE(helper.UpdatePageSettings(to, &from));
    EXPECT_EQ(to.m_printerResolution, from.m_printerResolution);
    EXPECT_EQ(to.m_paperSize, from.m_paperSize);
    EXPECT_EQ(to.m_minMargins, from.m_minMargins);
    EXPECT_EQ(to.m_landscape, from.m_landscape);
    EXPECT_EQ(to.m_paperId, from.m_paperId);
    // The margins are fitted to the copied paper and border.
    expectRect(to.m_margins, CDRect(0.2, 1, 0.4, 8.5 / 3));
    EXPECT_EQ(to.m_scalePercent, 90) << "not a printer fact";
    EXPECT_EQ(to.m_pagesAcross, 1);
    EXPECT_EQ(printer.WriteCount(), 0);
}

/// A chart of 10.4 × 6 inches with the default half inch of page margin and a quarter inch of
/// view margin: 9.9 × 5.5 to print.
void giveGeometry(CTessarin &chart)
{
    chart.Geometry().SetSize(CDSize(10.4, 6));
    chart.Geometry().SetViewMargin(CDSize(0.25, 0.25));
}

/// A stored page setup on letter at full scale with half an inch of margin.
CSubChartStyle storedLetter(bool landscape)
{
    CPageSettings stored;
    stored.m_paperId = 1;
    stored.m_paperSize = CDSize(1, 1); // whatever was stored, the printer's paper counts
    stored.m_landscape = landscape;
    stored.m_margins = CDRect(0.5, 0.5, 0.5, 0.5);
    CSubChartStyle style(0);
    stored.WriteToSubChartStyle(style);
    return style;
}

TEST(PrintHelper, FakePrinterFeedsTheChartsPageGrid)
{
    struct Case
    {
        bool landscape;
        CDRect border; ///< the printer's, upright
        CDSize paper;
        CDRect margins;
        int across;
        int down;
    };
    // Upright letter prints 7.5 × 10: 9.9 × 5.5 needs 2 × 1. Turned it prints 10 × 7.5:
    // 1 × 1. A printer border of 0.75 on the upright top becomes the turned left margin:
    // 11 − 0.75 − 0.5 = 9.75 across, so 2 × 1; upright it is the top: 7.5 × 9.75, 2 × 1.
    const Case cases[] = {
        {false, CDRect(0.25, 0.25, 0.25, 0.25), CDSize(8.5, 11), CDRect(0.5, 0.5, 0.5, 0.5), 2, 1},
        {true, CDRect(0.25, 0.25, 0.25, 0.25), CDSize(11, 8.5), CDRect(0.5, 0.5, 0.5, 0.5), 1, 1},
        {false, CDRect(0.25, 0.75, 0.25, 0.25), CDSize(8.5, 11), CDRect(0.5, 0.75, 0.5, 0.5), 2, 1},
        {true, CDRect(0.25, 0.75, 0.25, 0.25), CDSize(11, 8.5), CDRect(0.75, 0.5, 0.5, 0.5), 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "landscape " << c.landscape << " top border " << c.border.top);
        CPrinterProfile upright;
        upright.m_paperId = 9;
        upright.m_paperSize = CPaperSizes::PortraitSize(9);
        upright.m_minMargins = c.border;
        upright.m_resolution = zt::platform::Size(600, 600);
        CFakePrinterDevice printer(upright);
        ApplicationPrinter application(printer);

        CPageSettings settings;
        settings.ReadFromSubChartStyle(storedLetter(c.landscape), true, nullptr);
        EXPECT_EQ(printer.WriteCount(), 1) << "the stored paper went to the printer";
        EXPECT_EQ(settings.m_paperId, 1);
        EXPECT_EQ(settings.m_landscape, c.landscape);
        expectSize(settings.m_paperSize, c.paper.cx, c.paper.cy);
        expectRect(settings.m_margins, c.margins);
        EXPECT_EQ(settings.m_printerResolution, zt::platform::Size(600, 600));

        CTessarin chart(nullptr);
        giveGeometry(chart);
        ASSERT_NEAR(chart.Geometry().GetSizeWithoutPrintMargins().cx, 9.9, kEps);
        ASSERT_NEAR(chart.Geometry().GetSizeWithoutPrintMargins().cy, 5.5, kEps);
        CZTPrintInfo info;
        chart.InitZTPrintInfo(&info, &settings);
        EXPECT_EQ(info.m_splitMode, CZTPrintInfo::smScaled);
        EXPECT_EQ(info.m_landscape, c.landscape);
        EXPECT_EQ(info.m_printerResolution, zt::platform::Size(600, 600));
        EXPECT_EQ(info.m_pagesAcross, c.across);
        EXPECT_EQ(info.m_pagesDown, c.down);
    }
}

TEST(PrintHelper, ReadingWithAReferenceLeavesThePrinterAlone)
{
    CFakePrinterDevice printer;
    ApplicationPrinter application(printer);
    CPageSettings reference;
    reference.m_paperId = 5;
    reference.m_paperSize = CDSize(8.5, 14);
    reference.m_minMargins = CDRect(0.4, 0.4, 0.4, 0.4);

    CPageSettings settings;
    settings.ReadFromSubChartStyle(storedLetter(true), true, &reference);
    EXPECT_EQ(printer.WriteCount(), 0);
    EXPECT_EQ(settings.m_paperId, 5);
    EXPECT_FALSE(settings.m_landscape) << "the reference's orientation";
    expectRect(settings.m_margins, CDRect(0.5, 0.5, 0.5, 0.5));

    // Without updating the printer, it is only read.
    settings.ReadFromSubChartStyle(storedLetter(true), false, nullptr);
    EXPECT_EQ(printer.WriteCount(), 0);
    EXPECT_EQ(settings.m_paperId, 9) << "the printer's paper";
}

TEST(PrintHelper, AnAbsentSystemPrinterAnswersFalse)
{
    CQtPrinterDevice absent(QStringLiteral("zentrel-test-no-such-printer"));
    EXPECT_FALSE(absent.IsAvailable());
    CPrinterProfile profile;
    profile.m_paperId = 77;
    EXPECT_FALSE(absent.ReadProfile(profile));
    EXPECT_EQ(profile.m_paperId, 77);
    EXPECT_FALSE(absent.WriteSetup(false, 9, 0, 0));
    CPageSettings settings;
    settings.m_paperId = 11;
    EXPECT_FALSE(CPrintHelper(&absent).UpdatePageSettings(settings, nullptr));
    EXPECT_EQ(settings.m_paperId, 11);
}

TEST(PrinterPaperTable, CodesGiveTheirPublishedSizesAndOthersLetter)
{
    struct Case
    {
        short paperId;
        double width, height; ///< inches, or millimetres when `mm`
        bool mm;
    };
    const Case cases[] = {
        {1, 8.5, 11, false},
        {2, 8.5, 11, false},
        {18, 8.5, 11, false},
        {3, 11, 17, false},
        {4, 17, 11, false},
        {5, 8.5, 14, false},
        {9, 210, 297, true},
        {10, 210, 297, true},
        {17, 11, 17, false},
        {22, 4.75, 11, false},
        {39, 14.875, 11, false},
        {41, 8.5, 13, false},
        {69, 200, 148, true},
        {75, 11, 8.5, false},
        {90, 12, 11, false},
        {118, 458, 324, true},
        // Outside the list: letter.
        {0, 8.5, 11, false},
        {42, 8.5, 11, false},
        {50, 8.5, 11, false},
        {68, 8.5, 11, false},
        {119, 8.5, 11, false},
        {-3, 8.5, 11, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paperId);
        const double perInch = c.mm ? 25.4 : 1.0;
        expectSize(CPrinterPaperTable::SizeOf(c.paperId), c.width / perInch, c.height / perInch);
    }
    for (short code = -2; code < 130; ++code) {
        const bool listed = (code >= 1 && code <= 41) || (code >= 69 && code <= 118);
        EXPECT_EQ(CPrinterPaperTable::Holds(code), listed) << code;
    }

    // Without a printer a page of a listed code takes its size: A4 turned, 11 × 17, A4 small.
    CPrintHelper none(nullptr);
    struct Unprinted
    {
        short paperId;
        bool landscape;
        CDSize expected;
    };
    const Unprinted unprinted[] = {
        {9, true, CDSize(297 / 25.4, 210 / 25.4)},
        {17, false, CDSize(11, 17)},
        {10, false, CDSize(210 / 25.4, 297 / 25.4)},
        {50, true, CDSize(11, 8.5)},
    };
    for (const Unprinted &u : unprinted) {
        SCOPED_TRACE(u.paperId);
        CPageSettings settings;
        settings.m_paperId = u.paperId;
        settings.m_landscape = u.landscape;
        EXPECT_FALSE(none.UpdatePageSettings(settings, nullptr));
        expectSize(settings.m_paperSize, u.expected.cx, u.expected.cy);
    }
}

TEST(PrintHelper, APrinterWithoutResolutionOrSheetLeavesTheSettingsUnchanged)
{
    // Margins come from unprintable dots over dots per inch: a printer that gives no dots per
    // inch (or a sheet of no size) cannot say where its page is.
    struct Case
    {
        const char *what;
        zt::platform::Size resolution;
        CDSize sheet;
    };
    const Case cases[] = {
        {"no resolution", zt::platform::Size(0, 0), CDSize(8.5, 11)},
        {"no resolution across", zt::platform::Size(0, 600), CDSize(8.5, 11)},
        {"no resolution down", zt::platform::Size(600, 0), CDSize(8.5, 11)},
        {"a negative resolution", zt::platform::Size(-300, 300), CDSize(8.5, 11)},
        {"a sheet of no width", zt::platform::Size(600, 600), CDSize(0, 11)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CPrinterProfile profile;
        profile.m_paperSize = c.sheet;
        profile.m_paperId = 1;
        profile.m_minMargins = CDRect(0.25, 0.25, 0.25, 0.25);
        profile.m_resolution = c.resolution;
        CFakePrinterDevice printer(profile);
        CPrintHelper helper(&printer);

        CPageSettings settings;
        settings.m_paperId = 9;
        settings.m_paperSize = CDSize(210 / 25.4, 297 / 25.4);
        settings.m_margins = CDRect(0.5, 0.5, 0.5, 0.5);
        settings.m_printerResolution = zt::platform::Size(300, 300);
        const CPageSettings before = settings;
        EXPECT_FALSE(helper.UpdatePageSettings(settings, nullptr));
        EXPECT_EQ(settings.m_paperId, before.m_paperId);
        EXPECT_EQ(settings.m_paperSize, before.m_paperSize);
        EXPECT_EQ(settings.m_margins, before.m_margins);
        EXPECT_EQ(settings.m_minMargins, before.m_minMargins);
        EXPECT_EQ(settings.m_printerResolution, before.m_printerResolution);

        CDSize kept(1, 2);
        EXPECT_FALSE(helper.GetRealPageSize(kept));
        EXPECT_EQ(kept, CDSize(1, 2));
        QPrinter job(QPrinter::HighResolution);
        job.setOutputFormat(QPrinter::PdfFormat);
        const QPageLayout layout = job.pageLayout();
        EXPECT_FALSE(helper.ResetDCW(job));
        EXPECT_TRUE(job.pageLayout().isEquivalentTo(layout));
    }
}

TEST(PrintHelper, ResetDCWGivesThePrintJobThePrintersPage)
{
    struct Case
    {
        short paperId;
        bool landscape;
        CDSize upright; ///< inches
    };
    const Case cases[] = {
        {9, false, CDSize(210 / 25.4, 297 / 25.4)},
        {9, true, CDSize(210 / 25.4, 297 / 25.4)},
        {1, true, CDSize(8.5, 11)},
        {0, false, CDSize(8.27, 11.69)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.paperId << (c.landscape ? " landscape" : ""));
        CFakePrinterDevice printer;
        CPageSettings settings;
        settings.m_paperId = c.paperId;
        settings.m_landscape = c.landscape;
        settings.m_paperSize = c.landscape ? CDSize(c.upright.cy, c.upright.cx) : c.upright;
        ASSERT_TRUE(CPrintHelper(&printer).UpdateDevMode(settings));
        QPrinter job(QPrinter::HighResolution);
        job.setOutputFormat(QPrinter::PdfFormat);
        ASSERT_TRUE(CPrintHelper(&printer).ResetDCW(job));
        const QPageLayout layout = job.pageLayout();
        EXPECT_EQ(layout.orientation(),
                  c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Custom sizes go through whole tenths of a millimetre.
        const QSizeF upright = layout.pageSize().size(QPageSize::Inch);
        EXPECT_NEAR(upright.width(), c.upright.cx, 0.01);
        EXPECT_NEAR(upright.height(), c.upright.cy, 0.01);
        const QMarginsF border = layout.margins(QPageLayout::Inch);
        EXPECT_NEAR(border.left(), 0.25, 0.01);
        EXPECT_NEAR(border.top(), 0.25, 0.01);
        EXPECT_FALSE(job.fullPage()) << "painted from the printable area's corner";
    }
    QPrinter job;
    EXPECT_FALSE(CPrintHelper(nullptr).ResetDCW(job));
}

} // namespace kvx::test::PrintHelperTest

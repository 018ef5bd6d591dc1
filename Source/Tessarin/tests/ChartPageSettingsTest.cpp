// A chart's page setup as the user stores it on the chart's sub-chart, read back through the
// application's printer or a publishing run's page settings, and the print description and
// page count a publishing run gives by its target kind.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/FakePrinterDevice.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterProfile.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/PubDataInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kvx::test::ChartPageSettingsTest {

/// The fake printer stands for the application's printer while a test runs.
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

/// A publishing run with a target kind, an orientation, a paper and margins, a page grid of
/// its own and the page settings it keeps.
class CPageRun : public IZTPubAdvancedDataInterface
{
public:
    EIPTarget GetTarget() override { return iptNone; }
    bool IsNoPageBackground() override { return false; }
    double GetSubChartScale(std::int64_t, const CDSize &) override { return 1.0; }
    int GetPublishTarget() override { return kind; }
    void FillPrintInfo(CZTPrintInfo &info) override
    {
        info.m_paperSize = CDSize(9, 12);
        info.m_margins = CDRect(0.5, 0.5, 0.5, 0.5);
        info.m_splitMode = CZTPrintInfo::smFitToPages;
        info.m_pagesAcross = 2;
        info.m_pagesDown = 3;
    }
    bool IsLandscape() override { return landscape; }
    bool GetPaperSize(CDSize &size) override
    {
        size = CDSize(8.27, 11.69);
        return true;
    }
    bool GetMargins(CDRect &margins) override
    {
        margins = CDRect(0.4, 0.3, 0.2, 0.1);
        return true;
    }
    bool IsPageSplit() override { return pageSplit; }
    const CPageSettings *GetPageSettings() override { return kept ? &*kept : nullptr; }
    void SetPageSettings(const CPageSettings *settings) override
    {
        kept.reset();
        if (settings)
            kept = *settings;
    }

    int kind = iptPrinter;
    bool landscape = false;
    bool pageSplit = true;
    std::optional<CPageSettings> kept;
};

/// The user's page setup: every choice away from the defaults.
CPageSettings userSetup()
{
    CPageSettings setup;
    setup.m_fitToPages = true;
    setup.m_pagesAcross = 3;
    setup.m_pagesDown = 2;
    setup.m_overThenDown = false;
    setup.m_centerHorizontally = true;
    setup.m_centerVertically = false;
    setup.m_pageOverlap = true;
    setup.m_uniformScaling = false;
    setup.m_uniformMPScaling = true;
    setup.m_printCommentsAsDisplayed = true;
    setup.m_landscape = false;
    setup.m_paperId = 5; // legal
    setup.m_paperSize = CDSize(8.5, 14);
    setup.m_margins = CDRect(1.0, 0.75, 1.25, 0.5);
    setup.m_scalePercent = 65;
    setup.m_mpScalePercent = 40;
    return setup;
}

/// Stores `setup` on the chart's sub-chart as the page setup dialog does: one undoable edit
/// of the sub-chart's style.
void storeSetup(CGeneratedChart &org, const CPageSettings &setup)
{
    auto *sub = dynamic_cast<CSubChart *>(org.subChart.Get());
    ASSERT_NE(sub, nullptr);
    CDoingScope step(org.project.Get());
    XPropAuto<CSubChartStyleProp> style(CPageSettings::StyleMembers);
    setup.WriteToSubChartStyle(style);
    sub->SetProp(&style);
}

void expectChoices(const CPageSettings &read, const CPageSettings &stored)
{
    EXPECT_EQ(read.m_fitToPages, stored.m_fitToPages);
    EXPECT_EQ(read.m_pagesAcross, stored.m_pagesAcross);
    EXPECT_EQ(read.m_pagesDown, stored.m_pagesDown);
    EXPECT_EQ(read.m_overThenDown, stored.m_overThenDown);
    EXPECT_EQ(read.m_centerHorizontally, stored.m_centerHorizontally);
    EXPECT_EQ(read.m_centerVertically, stored.m_centerVertically);
    EXPECT_EQ(read.m_pageOverlap, stored.m_pageOverlap);
    EXPECT_EQ(read.m_uniformScaling, stored.m_uniformScaling);
    EXPECT_EQ(read.m_uniformMPScaling, stored.m_uniformMPScaling);
    EXPECT_EQ(read.m_printCommentsAsDisplayed, stored.m_printCommentsAsDisplayed);
    EXPECT_EQ(read.m_scalePercent, stored.m_scalePercent);
    EXPECT_EQ(read.m_mpScalePercent, stored.m_mpScalePercent);
    EXPECT_EQ(read.m_margins, stored.m_margins);
}

TEST(ChartPageSettings, TheStoredSetupIsReadThroughTheApplicationsPrinter)
{
    CFakePrinterDevice printer; // A4 portrait, a quarter-inch border, 600 dpi
    ApplicationPrinter application(printer);
    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, false, 3,
                        COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    CPageSettings starting;
    ASSERT_TRUE(CTessarin(org.subChart.Get()).GetPageSettings(&starting));
    const CPageSettings stored = userSetup();
    storeSetup(org, stored);

    CTessarin chart(org.subChart.Get());
    CPageSettings read;
    ASSERT_TRUE(chart.GetPageSettings(&read));
    expectChoices(read, stored);
    // The printer was brought to the stored paper first, and its facts came back.
    EXPECT_EQ(printer.Profile().m_paperId, 5);
    EXPECT_FALSE(printer.Profile().m_landscape);
    EXPECT_EQ(read.m_paperId, 5);
    EXPECT_NEAR(read.m_paperSize.cx, 8.5, 1e-9);
    EXPECT_NEAR(read.m_paperSize.cy, 14.0, 1e-9);
    EXPECT_EQ(read.m_minMargins, CDRect(0.25, 0.25, 0.25, 0.25));
    EXPECT_EQ(read.m_printerResolution, zt::platform::Size(600, 600));

    // The print runs' description follows the stored choices.
    const CZTPrintInfo *info = chart.GetZTPrintInfo(true);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_splitMode, CZTPrintInfo::smFitToPages);
    EXPECT_NEAR(info->m_overlap, 1.0 / 6, 1e-12);
    EXPECT_FALSE(info->m_overThenDown);
    EXPECT_NEAR(info->m_paperSize.cy, 14.0, 1e-9);
    EXPECT_EQ(info->m_margins, stored.m_margins);

    // Undone, the sub-chart design's starting setup is read again.
    ASSERT_EQ(org.project->UndoRedo(-1), 0);
    CPageSettings again;
    ASSERT_TRUE(chart.GetPageSettings(&again));
    expectChoices(again, starting);
    EXPECT_NE(again.m_scalePercent, stored.m_scalePercent);
    EXPECT_NE(again.m_overThenDown, stored.m_overThenDown);
}

TEST(ChartPageSettings, APublishingRunLendsItsPrinterFactsOrKeepsTheOnesRead)
{
    CFakePrinterDevice printer;
    ApplicationPrinter application(printer);
    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, false, 5,
                        COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    const CPageSettings stored = userSetup();
    storeSetup(org, stored);

    // A run without page settings keeps a copy of the first ones read.
    CPageRun run;
    const CDataInterfaceHolder holder(&run);
    {
        CTessarin chart(org.subChart.Get(), nullptr, holder);
        CPageSettings read;
        ASSERT_TRUE(chart.GetPageSettings(&read));
        ASSERT_TRUE(run.kept.has_value());
        expectChoices(*run.kept, stored);
        EXPECT_EQ(run.kept->m_paperId, 5);
        EXPECT_EQ(run.kept->m_minMargins, CDRect(0.25, 0.25, 0.25, 0.25));
    }

    // With settings kept, the printer is left alone and the run's facts are taken: its paper,
    // border and resolution, with the stored margins raised to its border.
    run.kept->m_paperId = 3;
    run.kept->m_paperSize = CDSize(11, 17);
    run.kept->m_minMargins = CDRect(1.1, 0.6, 0.6, 0.6);
    run.kept->m_printerResolution = zt::platform::Size(300, 300);
    const int writes = printer.WriteCount();
    CTessarin chart(org.subChart.Get(), nullptr, holder);
    CPageSettings read;
    ASSERT_TRUE(chart.GetPageSettings(&read));
    EXPECT_EQ(printer.WriteCount(), writes);
    EXPECT_EQ(read.m_paperId, 3);
    EXPECT_EQ(read.m_paperSize, CDSize(11, 17));
    EXPECT_EQ(read.m_printerResolution, zt::platform::Size(300, 300));
    EXPECT_EQ(read.m_margins, CDRect(1.1, 0.75, 1.25, 0.6));
    EXPECT_EQ(read.m_scalePercent, stored.m_scalePercent);
    EXPECT_EQ(run.kept->m_paperId, 3) << "a run's own settings are not replaced";
}

TEST(ChartPageSettings, APublishingRunGivesThePrintDescriptionByItsTarget)
{
    struct Case
    {
        int kind;
        bool landscape;
        CDSize paper;
        CDRect margins;
        int splitMode;
        int across;
        int down;
    };
    const CDSize untouched(1, 2);
    const CDRect untouchedMargins(0.1, 0.1, 0.1, 0.1);
    const Case cases[] = {
        {iptPrinter, false, CDSize(9, 12), CDRect(0.5, 0.5, 0.5, 0.5), 2, 2, 3},
        {iptWordProcessor, false, CDSize(8.5, 11), CDRect(), 0, 1, 1},
        {iptWordProcessor, true, CDSize(11, 8.5), CDRect(), 0, 1, 1},
        {iptPresentation, true, CDSize(11, 8.5), CDRect(), 0, 1, 1},
        {iptPdf, false, CDSize(8.27, 11.69), CDRect(0.4, 0.3, 0.2, 0.1), 0, 1, 1},
        {iptHtml, true, untouched, untouchedMargins, 0, 1, 1},
        {-1, false, untouched, untouchedMargins, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " landscape " << c.landscape);
        CPageRun run;
        run.kind = c.kind;
        run.landscape = c.landscape;
        CZTPrintInfo info;
        info.m_paperSize = untouched;
        info.m_margins = untouchedMargins;
        info.m_pagesAcross = 4;
        info.m_pagesDown = 4;
        info.InitFromWizard(CDataInterfaceHolder(&run));
        EXPECT_EQ(info.m_landscape, c.landscape);
        EXPECT_EQ(info.m_paperSize, c.paper);
        EXPECT_EQ(info.m_margins, c.margins);
        EXPECT_EQ(info.m_splitMode, c.splitMode);
        EXPECT_EQ(info.m_pagesAcross, c.across);
        EXPECT_EQ(info.m_pagesDown, c.down);
    }
    // Without a run: one page.
    CZTPrintInfo alone(CDataInterfaceHolder{});
    EXPECT_EQ(alone.m_splitMode, CZTPrintInfo::smOnePage);
    EXPECT_EQ(alone.GetPageCount(), 1);
}

TEST(ChartPageSettings, TheChartsPagesFollowTheRunsTargetKindAndSplitting)
{
    CGeneratedChart org{60, COrgGenerator::EShape::Organisation, false, 11,
                        COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    CPageSettings stored = userSetup();
    stored.m_fitToPages = false;
    stored.m_scalePercent = 400; // a chart of 60 boxes at four times its size spans pages
    storeSetup(org, stored);

    // Printed without a run: the stored grid of the laid-out chart.
    CTessarin alone(org.subChart.Get());
    alone.Init();
    const int printed = alone.GetPageCount(false);
    EXPECT_GT(printed, 1);
    EXPECT_EQ(printed, alone.GetZTPrintInfo(false)->GetPageCount());
    EXPECT_EQ(alone.GetPageCount(true), 1);
    ASSERT_NE(alone.GetPageSettingsCache(), nullptr);

    struct Case
    {
        int kind;
        bool pageSplit;
        int pages; ///< 0: the stored grid
    };
    const Case cases[] = {
        {iptPrinter, true, 0},        // printed pages: the stored setup's grid
        {iptPrinter, false, 6},       // not split: the run's own grid, 2 by 3
        {iptNone, true, 1},           // no kind: the run's description, one page
        {iptWordProcessor, true, 1},  // a document of its own pages: one page
        {iptPdf, true, 1},
        {-1, true, 0},                // no kind stated: the run takes no part
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " split " << c.pageSplit);
        CPageRun run;
        run.kind = c.kind;
        run.pageSplit = c.pageSplit;
        run.kept = *alone.GetPageSettingsCache();
        CTessarin chart(org.subChart.Get(), nullptr, CDataInterfaceHolder(&run));
        chart.Init();
        const CZTPrintInfo *info = chart.GetZTPrintInfo(true);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(chart.GetPageCount(false), c.pages == 0 ? printed : c.pages);
        if ((c.kind == iptPrinter || c.kind < 0) && c.pageSplit) {
            EXPECT_EQ(info->m_splitMode, CZTPrintInfo::smScaled);
        }
        if (c.kind == iptPrinter && !c.pageSplit) {
            EXPECT_EQ(info->m_paperSize, CDSize(9, 12)) << "filled by the run";
        }
        if (c.kind == iptNone) {
            EXPECT_EQ(info->m_splitMode, CZTPrintInfo::smOnePage);
        }

        // Filled for the run directly: a run that does not split keeps the setup's paper on
        // one page; one that prints no pages gives its own description.
        CZTPrintInfo direct;
        chart.InitZTPrintInfo(&direct, &stored, CDataInterfaceHolder(&run));
        if (c.kind != iptPrinter && c.kind >= 0) {
            EXPECT_EQ(direct.m_splitMode, CZTPrintInfo::smOnePage);
            EXPECT_EQ(direct.GetPageCount(), 1);
        } else if (!c.pageSplit) {
            EXPECT_EQ(direct.m_splitMode, CZTPrintInfo::smOnePage);
            EXPECT_EQ(direct.GetPageCount(), 1);
            EXPECT_EQ(direct.m_margins, stored.m_margins);
            EXPECT_DOUBLE_EQ(direct.m_scale, 4.0);
        } else {
            EXPECT_EQ(direct.GetPageCount(), printed);
        }
    }
}

} // namespace kvx::test::ChartPageSettingsTest

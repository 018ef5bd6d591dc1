// The chart view base's page setup: the dialog's exits (OK, Print, Print Preview, Cancel) and
// what each stores, hands over and asks for; the page set by the host kind and the reduced
// buttons; the print or the preview asked for only after the command ended; the application
// taking the dialog's whole printer, its name included; the stored settings brought in line
// with a new printer.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/PageSetup/PageSetupDlg.h"
#include "Panovex/PageSetup/PageSetupPage.h"
#include "Platform/Locale/Locale.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterProfile.h"
#include "ViewBaseTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <functional>

namespace kvx::test::ViewBasePageSetupTest {

class ViewBasePageSetup : public ::testing::Test
{
protected:
    ViewBasePageSetup()
    {
        zt::platform::setUserDefaultLCID(1033);
        former = CPrintHelper::ApplicationDevice();
        livingBefore = CNamedTestPrinter::living();
        chart = std::make_unique<CViewBaseChart>(12);
        chart->app.holder.SetPrintData(std::make_unique<CNamedTestPrinter>(kPrinterName));
        appPrinter = CPrintHelper::ApplicationDevice();
    }
    ~ViewBasePageSetup() override
    {
        chart.reset();
        CPrintHelper::SetApplicationDevice(former);
        zt::platform::setUserDefaultLCID(0);
    }

    /// Printers alive besides those other tests left.
    int living() const { return CNamedTestPrinter::living() - livingBefore; }

    /// Runs the view's page setup (`full` or not), `drive` acting on the dialog once it shows.
    unsigned run(bool full, const std::function<void(CPageSetupDlg &)> &drive)
    {
        prompter.OnModal([&](QDialog &shown) {
            auto *dialog = dynamic_cast<CPageSetupDlg *>(&shown);
            ASSERT_NE(dialog, nullptr);
            shown.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
            // While the dialog runs it holds a copy of the application's printer.
            EXPECT_EQ(living(), 2);
            drive(*dialog);
            if (dialog->isVisible())
                dialog->Button(2)->click();
        });
        return chart->view->DoFilePageSetup(full);
    }
    static void click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    static CPrinterProfile profileOf(IPrinterDevice *device)
    {
        CPrinterProfile profile;
        EXPECT_NE(device, nullptr);
        if (device) {
            EXPECT_TRUE(device->ReadProfile(profile));
        }
        return profile;
    }

    static inline const QString kPrinterName = QStringLiteral("Office Laser 4");
    zt::test::RecordingPrompter prompter;
    IPrinterDevice *former = nullptr;
    IPrinterDevice *appPrinter = nullptr;
    int livingBefore = 0;
    std::unique_ptr<CViewBaseChart> chart;
};

TEST_F(ViewBasePageSetup, EachExitAnswersStoresAndAsksForWhatItMeans)
{
    ASSERT_NE(chart->view, nullptr);
    struct Case
    {
        unsigned button;
        unsigned result;
        bool stored;
        QStringList log;
    };
    const Case cases[] = {
        {2, 0, false, {}},
        {1, 1, true, {QStringLiteral("update preview")}},
        {CPageSetupDlg::kPrintButton, 10, true, {}},
        {CPageSetupDlg::kPreviewButton, 11, true, {}},
    };
    for (const Case &c : cases) {
        CRecordingViewBase &view = *chart->view;
        view.changes.clear();
        view.log.clear();
        IPrinterDevice *before = CPrintHelper::ApplicationDevice();
        CPageSettings current;
        ASSERT_TRUE(view.GetPageSettings(&current));
        const bool landscape = !current.m_landscape;
        const unsigned result = run(true, [&c, landscape](CPageSetupDlg &dialog) {
            EXPECT_EQ(dialog.GetHelpID(), CZentrelViewBase::kPageSet);
            // The other orientation, on the whole project.
            click(landscape ? dialog.PageTab()->LandscapeRadio()
                            : dialog.PageTab()->PortraitRadio());
            click(dialog.EntireProjectRadio());
            click(dialog.Button(c.button));
        });
        EXPECT_EQ(result, c.result) << c.button;
        EXPECT_EQ(view.log, c.log) << c.button;
        // Only the application's printer is left, whatever the exit.
        EXPECT_EQ(living(), 1) << c.button;
        if (!c.stored) {
            EXPECT_TRUE(view.changes.empty());
            EXPECT_EQ(CPrintHelper::ApplicationDevice(), before);
            EXPECT_EQ(profileOf(before).m_landscape, !landscape);
            continue;
        }
        ASSERT_EQ(view.changes.size(), 1u) << c.button;
        const SStoredPageSettings &stored = view.changes.front();
        EXPECT_EQ(stored.subChart, chart->subChart.Get());
        EXPECT_EQ(stored.settings.m_landscape, landscape) << c.button;
        // The apply-to choice is read at OK only.
        EXPECT_EQ(stored.applyToProject, c.result == 1) << c.button;
        // The margins were brought within the printer's before they were stored.
        EXPECT_GE(stored.settings.m_margins.left, 0.25 - 1e-9);
        EXPECT_NE(CPrintHelper::ApplicationDevice(), before) << c.button;
        EXPECT_EQ(profileOf(CPrintHelper::ApplicationDevice()).m_landscape, landscape)
            << c.button;
        // A fresh printer for the next case, through the holder as a printer change does.
        chart->app.holder.SetPrintData(std::make_unique<CNamedTestPrinter>(kPrinterName));
    }
    EXPECT_EQ(prompter.ModalRuns(), 4);
}

TEST_F(ViewBasePageSetup, TheApplicationTakesTheDialogsWholePrinterItsNameIncluded)
{
    ASSERT_NE(chart->view, nullptr);
    CPageSettings current;
    ASSERT_TRUE(chart->view->GetPageSettings(&current));
    const bool landscape = !current.m_landscape;
    const unsigned result = run(true, [landscape](CPageSetupDlg &dialog) {
        click(landscape ? dialog.PageTab()->LandscapeRadio() : dialog.PageTab()->PortraitRadio());
        click(dialog.Button(1));
    });
    EXPECT_EQ(result, 1u);
    IPrinterDevice *now = chart->app.holder.GetPrintData();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, appPrinter);
    auto *named = dynamic_cast<CNamedTestPrinter *>(now);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Name(), kPrinterName);
    EXPECT_EQ(profileOf(now).m_landscape, landscape);
    // The printer the application had went, and no copy was left behind.
    EXPECT_EQ(living(), 1);
}

TEST_F(ViewBasePageSetup, TheReadersHostGetsItsPageSetAndTheShortCommandFewerButtons)
{
    ASSERT_NE(chart->view, nullptr);
    struct Case
    {
        int hostKind;
        bool full;
        int pageSet;
        bool preview;
    };
    const Case cases[] = {
        {0, true, CZentrelViewBase::kPageSet, true},
        {3, true, CZentrelViewBase::kReaderPageSet, true},
        {2, false, CZentrelViewBase::kPageSet, false},
    };
    for (const Case &c : cases) {
        chart->app.hostKind = c.hostKind;
        const unsigned result = run(c.full, [&c](CPageSetupDlg &dialog) {
            EXPECT_EQ(dialog.GetHelpID(), c.pageSet) << c.hostKind;
            EXPECT_EQ(dialog.Button(CPageSetupDlg::kPreviewButton)->isVisible(), c.preview);
            EXPECT_TRUE(dialog.Button(CPageSetupDlg::kPrintButton)->isVisible());
            EXPECT_TRUE(dialog.Button(CPageSetupDlg::kOptionsButton)->isVisible());
            click(dialog.Button(2));
        });
        EXPECT_EQ(result, 0u);
    }
    EXPECT_TRUE(chart->view->changes.empty());
}

TEST_F(ViewBasePageSetup, PrintAndPreviewAreAskedForOnlyAfterTheCommandEnded)
{
    ASSERT_NE(chart->view, nullptr);
    struct Case
    {
        unsigned button;
        QString asked;
    };
    const Case cases[] = {
        {CPageSetupDlg::kPrintButton, QStringLiteral("print 0")},
        {CPageSetupDlg::kPreviewButton, QStringLiteral("preview")},
        {1, {}},
        {2, {}},
    };
    for (const Case &c : cases) {
        CRecordingViewBase &view = *chart->view;
        view.log.clear();
        prompter.OnModal([&c](QDialog &shown) {
            auto *dialog = dynamic_cast<CPageSetupDlg *>(&shown);
            ASSERT_NE(dialog, nullptr);
            dialog->Button(c.button)->click();
        });
        view.OnFilePrintSetup();
        view.log.removeAll(QStringLiteral("update preview"));
        EXPECT_TRUE(view.log.isEmpty()) << c.button;
        QCoreApplication::processEvents();
        EXPECT_EQ(view.log, c.asked.isEmpty() ? QStringList{} : QStringList{c.asked})
            << c.button;
    }
}

TEST_F(ViewBasePageSetup, AStoredSetupIsBroughtInLineWithTheNewPrinter)
{
    ASSERT_NE(chart->view, nullptr);
    // The application now prints on a letter printer with a half inch it cannot print on.
    CPrinterProfile letter;
    letter.m_paperSize = CDSize(8.5, 11);
    letter.m_paperId = 1;
    letter.m_minMargins = CDRect(0.5, 0.5, 0.5, 0.5);
    letter.m_resolution = zt::platform::Size{300, 300};
    chart->app.holder.SetPrintData(
        std::make_unique<CNamedTestPrinter>(QStringLiteral("Letter"), CFakePrinterDevice(letter)));
    chart->view->DoUpdatePageSetupFromDevmode();
    ASSERT_EQ(chart->view->changes.size(), 1u);
    const SStoredPageSettings &stored = chart->view->changes.front();
    EXPECT_EQ(stored.subChart, chart->subChart.Get());
    EXPECT_FALSE(stored.applyToProject);
    EXPECT_EQ(stored.settings.m_paperId, 1);
    EXPECT_NEAR(stored.settings.m_paperSize.cx, 8.5, 1e-9);
    EXPECT_GE(stored.settings.m_margins.left, 0.5 - 1e-9);
    EXPECT_GE(stored.settings.m_margins.top, 0.5 - 1e-9);
}

TEST_F(ViewBasePageSetup, AViewWithoutAChartStoresNothing)
{
    CRecordingViewBase bare;
    bare.OnCreate();
    prompter.OnModal([](QDialog &shown) {
        if (auto *dialog = dynamic_cast<CPageSetupDlg *>(&shown))
            dialog->Button(1)->click();
    });
    EXPECT_EQ(bare.DoFilePageSetup(true), 1u);
    EXPECT_TRUE(bare.changes.empty());
    bare.DoUpdatePageSetupFromDevmode();
    EXPECT_TRUE(bare.changes.empty());
}

} // namespace kvx::test::ViewBasePageSetupTest

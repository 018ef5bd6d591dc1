// The page setup dialog run through the prompter over a fake printer: the extra buttons by
// their mask, the shorter dialog without the apply-to group, the tab the next dialog opens on,
// the printer's own properties changing both tabs, and the exits with their results.

#include "PageSetupTestSupport.h"
#include "Panovex/PageSetup/MarginsPage.h"
#include "Panovex/PageSetup/PagePropertiesDialog.h"
#include "Panovex/PageSetup/PageSetupPage.h"
#include "Panovex/PageSetup/PgMarginsCtl.h"

#include <QtPrintSupport/QPageSetupDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>

namespace kvx::test::PageSetupDialogTest {

using PageSetupTestSupport::PageSetupFixture;

class PageSetupDialog : public PageSetupFixture
{
protected:
    ~PageSetupDialog() override { forgetTab(); }
};

/// The printer properties the test answers with: the letter sheet becomes A4 landscape.
bool chooseA4Landscape(IPrinterDevice &copy, void *)
{
    return copy.WriteSetup(true, 9, 0, 0);
}
bool cancelProperties(IPrinterDevice &, void *)
{
    return false;
}

TEST_F(PageSetupDialog, TheMaskShowsTheExtraButtonsMovedIntoTheFreedPlaces)
{
    struct Case
    {
        int mask;
        bool print, preview, options;
        int printX, previewX, optionsX; ///< -1: hidden
    };
    const Case cases[] = {
        {7, true, true, true, 8, 92, 176},    {1, false, false, true, -1, -1, 8},
        {5, true, false, true, 8, -1, 92},    {2, false, true, false, -1, 8, -1},
        {0, false, false, false, -1, -1, -1},
    };
    const CPageSettings settings = printerSettings();
    for (const Case &c : cases) {
        CPageSetupDlg dialog(&settings, 51);
        dialog.ShowButtons(c.mask);
        run(dialog, [&c](CPageSetupDlg &shown) {
            const std::pair<unsigned, int> places[] = {{CPageSetupDlg::kPrintButton, c.printX},
                                                       {CPageSetupDlg::kPreviewButton, c.previewX},
                                                       {CPageSetupDlg::kOptionsButton, c.optionsX}};
            for (auto [id, x] : places) {
                QPushButton *button = shown.Button(id);
                EXPECT_EQ(button->isVisible(), x >= 0) << c.mask << " " << id;
                if (x >= 0) {
                    EXPECT_EQ(button->pos(), QPoint(x, 412)) << c.mask << " " << id;
                    EXPECT_TRUE(button->isEnabled());
                }
            }
        });
    }
}

TEST_F(PageSetupDialog, WithoutAPrinterTheExtraButtonsShowDisabledAndTheFixedPapersAreListed)
{
    CPrintHelper::SetApplicationDevice(nullptr);
    CPageSettings settings;
    settings.m_paperId = 5;
    CPageSetupDlg dialog(&settings, 51);
    dialog.ShowButtons(1);
    EXPECT_EQ(dialog.GetDevModeHandle(), nullptr);
    run(dialog, [](CPageSetupDlg &shown) {
        for (unsigned id : {CPageSetupDlg::kPrintButton, CPageSetupDlg::kPreviewButton,
                            CPageSetupDlg::kOptionsButton}) {
            EXPECT_TRUE(shown.Button(id)->isVisible());
            EXPECT_FALSE(shown.Button(id)->isEnabled());
        }
        QComboBox *papers = shown.PageTab()->PaperBox();
        ASSERT_EQ(papers->count(), 6);
        const int ids[] = {1, 9, 5, 8, 12, 13};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(papers->itemData(i).toInt(), ids[i]);
        EXPECT_EQ(papers->itemText(0), "Letter (8.5 x 11 in)");
        EXPECT_EQ(papers->currentIndex(), 2);
    });
}

TEST_F(PageSetupDialog, AHiddenApplyToGroupShortensTheDialogByTheGapAboveOkLessTen)
{
    const CPageSettings settings = printerSettings();
    int fullHeight = 0, okTop = 0, placeholderBottom = 0;
    {
        CPageSetupDlg dialog(&settings, 51);
        run(dialog, [&](CPageSetupDlg &shown) {
            fullHeight = shown.height();
            okTop = shown.Button(1)->y();
            placeholderBottom = shown.Placeholder()->geometry().bottom() + 1;
            EXPECT_TRUE(shown.CurrentChartRadio()->isChecked());
            EXPECT_TRUE(shown.EntireProjectRadio()->isVisible());
        });
    }
    const int gap = okTop - placeholderBottom - 10;
    ASSERT_GT(gap, 0);
    CPageSetupDlg dialog(&settings, 51);
    dialog.HideApplyToGroup(true);
    run(dialog, [&](CPageSetupDlg &shown) {
        EXPECT_EQ(shown.height(), fullHeight - gap);
        EXPECT_EQ(shown.Button(1)->y(), okTop - gap);
        EXPECT_EQ(shown.Button(2)->y(), okTop - gap);
        EXPECT_EQ(shown.height() - shown.Button(1)->y(), fullHeight - okTop);
        EXPECT_FALSE(shown.EntireProjectRadio()->isVisible());
        EXPECT_FALSE(shown.CurrentChartRadio()->isVisible());
        EXPECT_FALSE(shown.findChild<QWidget *>("13103")->isVisible());
    });
}

TEST_F(PageSetupDialog, TheNextDialogOpensOnTheTabTheLastOneClosedOn)
{
    const CPageSettings settings = printerSettings();
    {
        CPageSetupDlg dialog(&settings, 51);
        run(dialog, [](CPageSetupDlg &shown) {
            EXPECT_EQ(shown.CurrentPage(), 0);
            openMargins(shown);
            EXPECT_EQ(shown.CurrentPage(), 1);
            EXPECT_TRUE(shown.MarginsTab()->isVisible());
            EXPECT_FALSE(shown.PageTab()->isVisible());
        });
    }
    EXPECT_EQ(CPageSetupDlg::RememberedTab(), 1);
    CPageSetupDlg next(&settings, 51);
    run(next, [](CPageSetupDlg &shown) {
        EXPECT_EQ(shown.CurrentPage(), 1);
        EXPECT_EQ(shown.TabStrip()->currentIndex(), 1);
        EXPECT_TRUE(shown.MarginsTab()->isVisible());
        EXPECT_EQ(shown.TabStrip()->tabText(0), "Page");
        EXPECT_EQ(shown.TabStrip()->tabText(1), "Margins");
    });
}

TEST_F(PageSetupDialog, OptionsWithAnotherPaperChangesBothTabsAtOnce)
{
    const auto formerDialog = CPrintHelper::SetPropertiesDialog(&chooseA4Landscape);
    const CPageSettings settings = printerSettings();
    CPageSetupDlg dialog(&settings, 51);
    const int result = run(dialog, [](CPageSetupDlg &shown) {
        ASSERT_EQ(shown.PageTab()->PaperBox()->currentData().toInt(), 1);
        click(shown.Button(CPageSetupDlg::kOptionsButton));
        EXPECT_EQ(shown.PageTab()->PaperBox()->currentData().toInt(), 9);
        EXPECT_TRUE(shown.PageTab()->LandscapeRadio()->isChecked());
        const CDSize page = shown.MarginsTab()->Picture()->GetPageSize();
        EXPECT_NEAR(page.cx, 11.6929, 1e-3);
        EXPECT_NEAR(page.cy, 8.2677, 1e-3);
        EXPECT_TRUE(shown.isVisible());
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(dialog.getPageSettings()->m_paperId, 9);
    EXPECT_TRUE(dialog.getPageSettings()->m_landscape);
    CPrintHelper::SetPropertiesDialog(&cancelProperties);
    CPageSetupDlg unchanged(&settings, 51);
    run(unchanged, [](CPageSetupDlg &shown) {
        click(shown.Button(CPageSetupDlg::kOptionsButton));
        EXPECT_EQ(shown.PageTab()->PaperBox()->currentData().toInt(), 1);
    });
    EXPECT_EQ(*unchanged.getPageSettings(), settings);
    CPrintHelper::SetPropertiesDialog(formerDialog);
}

TEST_F(PageSetupDialog, TheOptionsButtonShowsQtsPageSetupOverThePrinterCopy)
{
    const auto formerDialog = CPrintHelper::SetPropertiesDialog(&ShowPagePropertiesDialog);
    const CPageSettings settings = printerSettings();
    for (bool confirm : {false, true}) {
        CPageSetupDlg dialog(&settings, 51);
        int propertyRuns = 0;
        prompter.OnModal([&](QDialog &shown) {
            if (auto *properties = dynamic_cast<QPageSetupDialog *>(&shown)) {
                ++propertyRuns;
                EXPECT_EQ(properties->printer()->pageLayout().pageSize().windowsId(), 1);
                if (confirm)
                    properties->accept();
                else
                    properties->reject();
                return;
            }
            auto &setup = dynamic_cast<CPageSetupDlg &>(shown);
            const int writes =
                dynamic_cast<CFakePrinterDevice *>(setup.GetDevModeHandle())->WriteCount();
            setup.Button(CPageSetupDlg::kOptionsButton)->click();
            // A confirmed choice is written into the dialog's printer copy.
            EXPECT_EQ(dynamic_cast<CFakePrinterDevice *>(setup.GetDevModeHandle())->WriteCount(),
                      writes + (confirm ? 1 : 0));
            setup.Button(2)->click();
        });
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_EQ(propertyRuns, 1);
        EXPECT_EQ(dialog.getPageSettings()->m_paperId, 1);
    }
    EXPECT_EQ(printer.WriteCount(), 0);
    CPrintHelper::SetPropertiesDialog(formerDialog);
}

TEST_F(PageSetupDialog, CancelLeavesTheCopyAsThePagesStoredIt)
{
    const CPageSettings settings = printerSettings();
    CPageSetupDlg dialog(&settings, 51);
    const int result = run(dialog, [](CPageSetupDlg &shown) {
        click(shown.PageTab()->LandscapeRadio());
        click(shown.Button(2));
    });
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(dialog.getPageSettings()->m_landscape);
    EXPECT_NEAR(dialog.getPageSettings()->m_paperSize.cx, 11, 1e-9);
    // The printer copy took the orientation; the caller takes the copy.
    std::unique_ptr<IPrinterDevice> copy = dialog.TakeDevice();
    ASSERT_NE(copy, nullptr);
    CPrinterProfile profile;
    ASSERT_TRUE(copy->ReadProfile(profile));
    EXPECT_TRUE(profile.m_landscape);
    EXPECT_EQ(dialog.GetDevModeHandle(), nullptr);
    // The application's printer is untouched.
    EXPECT_FALSE(printer.Profile().m_landscape);
}

TEST_F(PageSetupDialog, TheExitsAnswerTheirResultsAndOnlyOkReadsTheApplyToChoice)
{
    struct Case
    {
        unsigned button;
        int result;
        bool applyToProject;
    };
    const Case cases[] = {
        {1, 1, true},
        {CPageSetupDlg::kPrintButton, 10, false},
        {CPageSetupDlg::kPreviewButton, 11, false},
        {2, 2, false},
    };
    const CPageSettings settings = printerSettings();
    for (const Case &c : cases) {
        CPageSetupDlg dialog(&settings, 75);
        EXPECT_EQ(dialog.GetHelpID(), 75);
        const int result = run(dialog, [&c](CPageSetupDlg &shown) {
            click(shown.EntireProjectRadio());
            click(shown.Button(c.button));
        });
        EXPECT_EQ(result, c.result) << c.button;
        EXPECT_EQ(dialog.IsApplyToProject(), c.applyToProject) << c.button;
    }
}

} // namespace kvx::test::PageSetupDialogTest

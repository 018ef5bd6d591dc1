// The page tab of the page setup, run in the dialog over a fake printer: book mode, uniform
// scaling switched off, the master element percentage, the range messages and the control a
// bad value sends the user back to, the paper list (the printer's named papers, the fixed list)
// and a paper chosen again, orientation stored at once, and the spin steps.

#include "PageSetupTestSupport.h"
#include "Panovex/PageSetup/PageSetupPage.h"
#include "Panovex/PageSetup/PageSetupSpin.h"
#include "Panovex/ValueEntry/DigitalEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace kvx::test::PageSetupPageTest {

using PageSetupTestSupport::PageSetupFixture;

class PageSetupPageTab : public PageSetupFixture
{
protected:
    ~PageSetupPageTab() override { forgetTab(); }

    /// Chooses the paper at `index` of the list as the user does, then lets the page react.
    static void choosePaper(CPageSetupDlg &dialog, int index)
    {
        QComboBox *papers = dialog.PageTab()->PaperBox();
        papers->setCurrentIndex(index);
        emit papers->activated(index);
        QApplication::processEvents();
    }
    static CFakePrinterDevice &copyOf(CPageSetupDlg &dialog)
    {
        return *dynamic_cast<CFakePrinterDevice *>(dialog.GetDevModeHandle());
    }
};

TEST_F(PageSetupPageTab, BookModeStoresOnlyOrientationAndPaper)
{
    CPageSettings settings = printerSettings();
    settings.m_scalePercent = 150;
    settings.m_fitToPages = true;
    settings.m_pagesAcross = 3;
    settings.m_pageOverlap = true;
    settings.m_overThenDown = false;
    CPageSetupDlg dialog(&settings, 51);
    dialog.SetBookMode(true);
    const int result = run(dialog, [](CPageSetupDlg &shown) {
        CPageSetupPage &tab = *shown.PageTab();
        EXPECT_EQ(tab.AdjustEdit()->text(), "100");
        EXPECT_EQ(tab.WideEdit()->text(), "1");
        EXPECT_TRUE(tab.AdjustRadio()->isChecked());
        EXPECT_FALSE(tab.FitRadio()->isChecked());
        for (QWidget *control : std::initializer_list<QWidget *>{
                 tab.AdjustRadio(), tab.FitRadio(), tab.AdjustEdit(), tab.WideEdit(),
                 tab.TallEdit(), tab.MasterEdit(), tab.OverlapBox(), tab.CommentsBox(),
                 tab.UniformBox(), tab.UniformMasterBox()})
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_FALSE(tab.OverThenDownRadio()->isVisible());
        EXPECT_FALSE(tab.OrderPicture()->isVisible());
        click(tab.LandscapeRadio());
        choosePaper(shown, tab.PaperBox()->findData(9));
        click(shown.Button(1));
    });
    ASSERT_EQ(result, 1);
    const CPageSettings &stored = *dialog.getPageSettings();
    EXPECT_TRUE(stored.m_landscape);
    EXPECT_EQ(stored.m_paperId, 9);
    EXPECT_EQ(stored.m_scalePercent, 150);
    EXPECT_TRUE(stored.m_fitToPages);
    EXPECT_EQ(stored.m_pagesAcross, 3);
    EXPECT_TRUE(stored.m_pageOverlap);
    EXPECT_FALSE(stored.m_overThenDown);
}

TEST_F(PageSetupPageTab, WithUniformScalingDisabledNeitherFlagNorPercentIsWritten)
{
    CPageSettings settings = printerSettings();
    settings.m_fitToPages = true;
    settings.m_uniformScaling = false;
    settings.m_uniformMPScaling = true;
    settings.m_mpScalePercent = 150;
    CPageSetupDlg dialog(&settings, 51);
    dialog.DisableUniformScaleBtn(true);
    const int result = run(dialog, [](CPageSetupDlg &shown) {
        CPageSetupPage &tab = *shown.PageTab();
        EXPECT_FALSE(tab.UniformBox()->isEnabled());
        EXPECT_FALSE(tab.UniformMasterBox()->isEnabled());
        EXPECT_FALSE(tab.MasterEdit()->isEnabled());
        click(tab.AdjustRadio());
        click(tab.FitRadio());
        typeInto(tab.WideEdit(), "2");
        EXPECT_FALSE(tab.UniformBox()->isEnabled());
        EXPECT_FALSE(tab.MasterEdit()->isEnabled());
        click(shown.Button(1));
    });
    ASSERT_EQ(result, 1);
    EXPECT_FALSE(dialog.getPageSettings()->m_uniformScaling);
    EXPECT_TRUE(dialog.getPageSettings()->m_uniformMPScaling);
    EXPECT_EQ(dialog.getPageSettings()->m_mpScalePercent, 150);
    EXPECT_EQ(dialog.getPageSettings()->m_pagesAcross, 2);
}

TEST_F(PageSetupPageTab, TheMasterPercentIsWrittenOnlyWithItsFlag)
{
    struct Case
    {
        bool masterChecked;
        short stored;
    };
    for (const Case c : {Case{true, 250}, Case{false, 100}}) {
        CPageSettings settings = printerSettings();
        settings.m_fitToPages = true;
        CPageSetupDlg dialog(&settings, 51);
        const int result = run(dialog, [c](CPageSetupDlg &shown) {
            CPageSetupPage &tab = *shown.PageTab();
            ASSERT_TRUE(tab.MasterEdit()->isEnabled());
            typeInto(tab.MasterEdit(), "250");
            if (!c.masterChecked) {
                click(tab.UniformMasterBox());
                EXPECT_FALSE(tab.MasterEdit()->isEnabled());
            }
            click(shown.Button(1));
        });
        ASSERT_EQ(result, 1);
        EXPECT_EQ(dialog.getPageSettings()->m_uniformMPScaling, c.masterChecked);
        EXPECT_EQ(dialog.getPageSettings()->m_mpScalePercent, c.stored);
    }
}

TEST_F(PageSetupPageTab, AValueOutOfRangeKeepsTheDialogAndFocusesTheEdit)
{
    struct Case
    {
        int edit;
        QString typed;
        QString message;
    };
    const Case cases[] = {
        {CPageSetupPage::kAdjustEdit, "5",
         "The number must be between 10 and 400. Try again by entering a number in this "
         "range."},
        {CPageSetupPage::kTallEdit, "101",
         "The number must be between 1 and 100. Try again by entering a number in this range."},
        {CPageSetupPage::kMasterEdit, "0",
         "Master page element scaling must be between 1 and 999 percent actual size."},
    };
    for (const Case &c : cases) {
        CPageSettings settings = printerSettings();
        settings.m_fitToPages = true;
        CPageSetupDlg dialog(&settings, 51);
        const std::size_t before = prompter.Prompts().size();
        run(dialog, [&](CPageSetupDlg &shown) {
            auto *edit = shown.PageTab()->findChild<CDigitalEdit *>(QString::number(c.edit));
            ASSERT_NE(edit, nullptr);
            typeInto(edit, c.typed);
            if (c.edit != CPageSetupPage::kAdjustEdit)
                click(shown.PageTab()->FitRadio());
            click(shown.Button(1));
            EXPECT_TRUE(shown.isVisible());
            QApplication::processEvents();
            EXPECT_EQ(shown.focusWidget(), edit);
            EXPECT_EQ(edit->selectedText(), c.typed);
            // Nor can the tab be left.
            shown.TabStrip()->setCurrentIndex(1);
            EXPECT_EQ(shown.CurrentPage(), 0);
            EXPECT_EQ(shown.TabStrip()->currentIndex(), 0);
        });
        const std::vector<QString> shownTexts = messages();
        ASSERT_EQ(shownTexts.size(), before + 2) << c.typed.toStdString();
        EXPECT_EQ(shownTexts[before], c.message);
        EXPECT_EQ(dialog.getPageSettings()->m_scalePercent, 100);
    }
}

TEST_F(PageSetupPageTab, APaperChosenAgainUpdatesNothingAndAnotherOneIsStoredAtOnce)
{
    const CPageSettings settings = printerSettings();
    CPageSetupDlg dialog(&settings, 51);
    run(dialog, [&](CPageSetupDlg &shown) {
        QComboBox *papers = shown.PageTab()->PaperBox();
        const int writes = copyOf(shown).WriteCount();
        choosePaper(shown, papers->currentIndex());
        EXPECT_EQ(copyOf(shown).WriteCount(), writes);
        EXPECT_EQ(*shown.getPageSettings(), settings);
        choosePaper(shown, papers->findData(8));
        EXPECT_EQ(copyOf(shown).WriteCount(), writes + 1);
        EXPECT_EQ(shown.getPageSettings()->m_paperId, 8);
        EXPECT_NEAR(shown.getPageSettings()->m_paperSize.cy, 16.5354, 1e-3);
    });
}

TEST_F(PageSetupPageTab, OnlyNamedPapersAreListedAndTheCurrentOneIsSelected)
{
    printer.SetPapers({{1, "Letter"}, {5, ""}, {9, "A4"}, {8, ""}});
    const CPageSettings settings = printerSettings();
    CPageSettings onA4 = settings;
    onA4.m_paperId = 9;
    CPageSetupDlg dialog(&onA4, 51);
    run(dialog, [](CPageSetupDlg &shown) {
        QComboBox *papers = shown.PageTab()->PaperBox();
        ASSERT_EQ(papers->count(), 2);
        EXPECT_EQ(papers->itemText(0), "Letter");
        EXPECT_EQ(papers->itemText(1), "A4");
        EXPECT_EQ(papers->itemData(1).toInt(), 9);
        EXPECT_EQ(papers->currentIndex(), 1);
        EXPECT_TRUE(papers->isEnabled());
    });
}

TEST_F(PageSetupPageTab, OrientationIsStoredAtOnceThroughThePrinter)
{
    const CPageSettings settings = printerSettings();
    CPageSetupDlg dialog(&settings, 51);
    run(dialog, [&](CPageSetupDlg &shown) {
        click(shown.PageTab()->LandscapeRadio());
        EXPECT_TRUE(shown.getPageSettings()->m_landscape);
        EXPECT_FALSE(shown.PageTab()->PortraitRadio()->isChecked());
        EXPECT_NEAR(shown.getPageSettings()->m_paperSize.cx, 11, 1e-9);
        CPrinterProfile profile;
        ASSERT_TRUE(copyOf(shown).ReadProfile(profile));
        EXPECT_TRUE(profile.m_landscape);
    });
}

TEST_F(PageSetupPageTab, SpinsStepTheirEditsAndPageOrderChangesThePicture)
{
    CPageSettings settings = printerSettings();
    settings.m_fitToPages = true;
    CPageSetupDlg dialog(&settings, 51);
    const int result = run(dialog, [](CPageSetupDlg &shown) {
        CPageSetupPage &tab = *shown.PageTab();
        tab.Spin(CPageSetupPage::kAdjustSpin)->UpButton()->click();
        EXPECT_EQ(tab.AdjustEdit()->text(), "101");
        tab.Spin(CPageSetupPage::kWideSpin)->UpButton()->click();
        tab.Spin(CPageSetupPage::kWideSpin)->UpButton()->click();
        tab.Spin(CPageSetupPage::kTallSpin)->DownButton()->click();
        EXPECT_EQ(tab.WideEdit()->text(), "3");
        EXPECT_EQ(tab.TallEdit()->text(), "1");
        tab.Spin(CPageSetupPage::kMasterSpin)->DownButton()->click();
        EXPECT_EQ(tab.MasterEdit()->text(), "99");
        EXPECT_TRUE(tab.ShowsOverThenDown());
        click(tab.DownThenOverRadio());
        EXPECT_FALSE(tab.ShowsOverThenDown());
        EXPECT_FALSE(tab.OverThenDownRadio()->isChecked());
        click(shown.Button(1));
    });
    ASSERT_EQ(result, 1);
    EXPECT_EQ(dialog.getPageSettings()->m_pagesAcross, 3);
    EXPECT_EQ(dialog.getPageSettings()->m_mpScalePercent, 99);
    EXPECT_FALSE(dialog.getPageSettings()->m_overThenDown);
    EXPECT_TRUE(dialog.getPageSettings()->m_fitToPages);
}

} // namespace kvx::test::PageSetupPageTest

// The margins tab of the page setup in an inch and a metric locale, run in the dialog over a
// letter printer with a quarter inch border: the rounded limits and the message at OK, typed
// values outside them, the printer's minimum margins, the spin step, dragging a line of the
// picture, the markers and centring in book mode.

#include "PageSetupTestSupport.h"
#include "Panovex/PageSetup/MarginsPage.h"
#include "Panovex/PageSetup/PageSetupSpin.h"
#include "Panovex/PageSetup/PgMarginsCtl.h"
#include "Panovex/ValueEntry/DblEd.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace kvx::test::MarginsPageTest {

using PageSetupTestSupport::PageSetupFixture;

class MarginsTab : public PageSetupFixture
{
protected:
    ~MarginsTab() override { forgetTab(); }

    /// `text` with "." written as the edit's decimal separator.
    static QString local(const CDblEd &edit, QString text)
    {
        return text.replace('.', edit.DecimalSeparator());
    }
};

TEST_F(MarginsTab, TheLimitsAreRoundedAndAValueBeyondThemIsRefusedAtOk)
{
    struct Case
    {
        zt::platform::LCID lcid;
        QString label;
        QString highest;
        QString beyond;
        QString lowest;
        QString below;
        QString message;
    };
    const Case cases[] = {
        {1033, "&Left [in]", "2.83", "2.84", "0.25", "0.24",
         "The number must be between 0.25 and 2.83. Try again by entering a number in this "
         "range."},
        {1031, "&Left [cm]", "7.2", "7.21", "0.64", "0.63",
         "The number must be between 0.64 and 7.2. Try again by entering a number in this "
         "range."},
    };
    for (const Case &c : cases) {
        zt::platform::setUserDefaultLCID(c.lcid);
        const CPageSettings settings = printerSettings();
        for (const QString &refused : {c.beyond, c.below}) {
            CPageSetupDlg dialog(&settings, 51);
            const std::size_t before = prompter.Prompts().size();
            run(dialog, [&](CPageSetupDlg &shown) {
                openMargins(shown);
                CMarginsPage &tab = *shown.MarginsTab();
                EXPECT_EQ(tab.Label(CMarginsPage::LeftSide)->text(), c.label);
                CDblEd *left = tab.Edit(CMarginsPage::LeftSide);
                typeInto(left, local(*left, refused));
                click(shown.Button(1));
                EXPECT_TRUE(shown.isVisible());
                QApplication::processEvents();
                EXPECT_EQ(shown.focusWidget(), left);
            });
            ASSERT_EQ(prompter.Prompts().size(), before + 1) << refused.toStdString();
            EXPECT_EQ(prompter.Prompts().back().text, c.message);
        }
        for (const QString &accepted : {c.highest, c.lowest}) {
            CPageSetupDlg dialog(&settings, 51);
            const int result = run(dialog, [&](CPageSetupDlg &shown) {
                openMargins(shown);
                CDblEd *left = shown.MarginsTab()->Edit(CMarginsPage::LeftSide);
                typeInto(left, local(*left, accepted));
                click(shown.Button(1));
            });
            EXPECT_EQ(result, 1) << accepted.toStdString();
            const double inches = c.lcid == 1033 ? accepted.toDouble() : accepted.toDouble() / 2.54;
            EXPECT_NEAR(dialog.getPageSettings()->m_margins.left, inches, 1e-9);
        }
    }
}

TEST_F(MarginsTab, ATypedValueBeyondTheLimitsChangesNothingUntilOk)
{
    const CPageSettings settings = printerSettings();
    CPageSetupDlg dialog(&settings, 51);
    run(dialog, [&](CPageSetupDlg &shown) {
        openMargins(shown);
        CMarginsPage &tab = *shown.MarginsTab();
        const zt::platform::Rect line = tab.Picture()->LineRect(CPgMarginsCtl::Top);
        typeInto(tab.Edit(CMarginsPage::TopSide), "4");
        EXPECT_DOUBLE_EQ(shown.getPageSettings()->m_margins.top, 1.0);
        EXPECT_EQ(tab.Picture()->LineRect(CPgMarginsCtl::Top), line);
        EXPECT_EQ(tab.Edit(CMarginsPage::TopSide)->text(), "4");
        // A value within them is stored and drawn as it is typed.
        typeInto(tab.Edit(CMarginsPage::TopSide), "2");
        EXPECT_DOUBLE_EQ(shown.getPageSettings()->m_margins.top, 2.0);
        EXPECT_GT(tab.Picture()->LineRect(CPgMarginsCtl::Top).top, line.top);
    });
}

TEST_F(MarginsTab, TheMinimumMarginsBoxTakesThePrintersMarginsAtOnce)
{
    const CPageSettings settings = printerSettings();
    CPageSetupDlg dialog(&settings, 51);
    const int result = run(dialog, [&](CPageSetupDlg &shown) {
        openMargins(shown);
        CMarginsPage &tab = *shown.MarginsTab();
        ASSERT_FALSE(tab.UseMinimumBox()->isChecked());
        click(tab.UseMinimumBox());
        EXPECT_EQ(shown.getPageSettings()->m_margins, CDRect(0.25, 0.25, 0.25, 0.25));
        EXPECT_EQ(tab.Edit(CMarginsPage::RightSide)->text(), "0.25");
        EXPECT_FALSE(tab.Edit(CMarginsPage::RightSide)->isEnabled());
        EXPECT_FALSE(tab.Picture()->isEnabled());
        click(tab.UseMinimumBox());
        EXPECT_EQ(shown.getPageSettings()->m_margins, CDRect(0.25, 0.25, 0.25, 0.25));
        EXPECT_TRUE(tab.Edit(CMarginsPage::RightSide)->isEnabled());
        EXPECT_TRUE(tab.Picture()->isEnabled());
        click(tab.UseMinimumBox());
        click(shown.Button(1));
    });
    ASSERT_EQ(result, 1);
    EXPECT_TRUE(dialog.getPageSettings()->m_additionalPageFlag);
}

TEST_F(MarginsTab, OneUpArrowAddsAFortiethOfAnInchShownWithTwoDecimals)
{
    struct Case
    {
        zt::platform::LCID lcid;
        QString shown;
    };
    for (const Case &c : {Case{1033, "1.02"}, Case{1031, "2.6"}}) {
        zt::platform::setUserDefaultLCID(c.lcid);
        const CPageSettings settings = printerSettings();
        CPageSetupDlg dialog(&settings, 51);
        run(dialog, [&](CPageSetupDlg &shown) {
            openMargins(shown);
            CMarginsPage &tab = *shown.MarginsTab();
            tab.Spin(CMarginsPage::TopSide)->UpButton()->click();
            EXPECT_NEAR(shown.getPageSettings()->m_margins.top, 1.025, 1e-9);
            CDblEd *top = tab.Edit(CMarginsPage::TopSide);
            EXPECT_EQ(top->text(), local(*top, c.shown));
            tab.Spin(CMarginsPage::TopSide)->DownButton()->click();
            EXPECT_LT(shown.getPageSettings()->m_margins.top, 1.025);
        });
    }
}

TEST_F(MarginsTab, DraggingALineSetsItsEditAndMarginWithinTheLimits)
{
    const CPageSettings settings = printerSettings();
    CPageSetupDlg dialog(&settings, 51);
    run(dialog, [&](CPageSetupDlg &shown) {
        openMargins(shown);
        CMarginsPage &tab = *shown.MarginsTab();
        CPgMarginsCtl &picture = *tab.Picture();
        const zt::platform::Rect band = picture.LineRect(CPgMarginsCtl::Left);
        const int x = (band.left + band.right) / 2;
        QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(x, 70));
        ASSERT_TRUE(picture.IsDrag());
        EXPECT_EQ(tab.GetCurrentMarker(), CPgMarginsCtl::Left);
        QTest::mouseMove(&picture, QPoint(picture.width(), 70));
        const double dragged = shown.getPageSettings()->m_margins.left;
        EXPECT_GT(dragged, 1.0);
        EXPECT_LE(dragged, 8.5 / 3);
        EXPECT_DOUBLE_EQ(tab.Edit(CMarginsPage::LeftSide)->GetValue(),
                         std::round(dragged * 100) / 100);
        QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(picture.width(), 70));
        EXPECT_FALSE(picture.IsDrag());
        EXPECT_GT(picture.LineRect(CPgMarginsCtl::Left).left, band.left);
    });
}

TEST_F(MarginsTab, FocusInAnEditSelectsItsMarker)
{
    const CPageSettings settings = printerSettings();
    CPageSetupDlg dialog(&settings, 51);
    run(dialog, [&](CPageSetupDlg &shown) {
        openMargins(shown);
        CMarginsPage &tab = *shown.MarginsTab();
        tab.SelectMarker(CPgMarginsCtl::Bottom, false);
        tab.SelectMarker(CPgMarginsCtl::Header, false);
        EXPECT_EQ(tab.GetCurrentMarker(), 0);
        EXPECT_EQ(tab.GetPreviousMarker(), CPgMarginsCtl::Bottom);
        tab.SelectMarker(CPgMarginsCtl::Right, true);
        EXPECT_EQ(shown.focusWidget(), tab.Edit(CMarginsPage::RightSide));
    });
}

TEST_F(MarginsTab, CentringIsNotWrittenInBookMode)
{
    for (bool book : {true, false}) {
        const CPageSettings settings = printerSettings();
        ASSERT_TRUE(settings.m_centerHorizontally);
        CPageSetupDlg dialog(&settings, 51);
        dialog.SetBookMode(book);
        const int result = run(dialog, [&](CPageSetupDlg &shown) {
            openMargins(shown);
            CMarginsPage &tab = *shown.MarginsTab();
            EXPECT_EQ(tab.HorizontallyBox()->isVisible(), !book);
            if (!book)
                click(tab.HorizontallyBox());
            click(shown.Button(1));
        });
        ASSERT_EQ(result, 1);
        EXPECT_EQ(dialog.getPageSettings()->m_centerHorizontally, book);
        EXPECT_TRUE(dialog.getPageSettings()->m_centerVertically);
    }
}

} // namespace kvx::test::MarginsPageTest

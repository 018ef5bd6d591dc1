// The option sheet: its page area is the largest enabled page, its tabs read the pages'
// titles, captions or numbers, the strip walks the pages from the keyboard without taking
// the focus from itself, pages are made when first chosen and hear OK and Cancel only then,
// a page can refuse to be left or closed, the button row follows GetButtons, and a closed
// sheet opens again from its start page.

#include "RecordingHelpService.h"

#include "Common/TestSupport/TestSupport.h"
#include "Panovex/DialogParts/ZTLayoutHelper.h"
#include "Panovex/Dialogs/ExtPropertyPage.h"
#include "Panovex/Dialogs/ExtPropertySheet.h"
#include "Panovex/Dialogs/HelpPropertySheet.h"
#include "Panovex/Dialogs/PropertySheetTabControl.h"
#include "Panovex/Resources/DialogUnits.h"
#include "Platform/Registry/AppProfile.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>
#include <string>
#include <vector>

namespace kvx::test::PropertySheetTest {

/// A page with two edits that counts what the sheet tells it and answers as told.
class CProbePage final : public CExtPropertyPage
{
public:
    explicit CProbePage(QSize units = {}, const QString &title = {}, const QString &caption = {},
                        bool hasTemplate = true)
        : CExtPropertyPage(500, title)
    {
        if (hasTemplate)
            SetTemplate(units, caption);
    }

    int OnSetActive() override { return ++setActive, 0; }
    int OnKillActive() override { return ++killActive, killAnswer; }
    int OnApply() override { return ++applied, applyAnswer; }
    void OnReset() override { ++reset; }
    int OnQueryCancel() override { return ++queryCancel, cancelAnswer; }
    bool GetInitialFocusHwnd(QWidget *&control) override
    {
        if (!chooseSecond)
            return false;
        control = second;
        return true;
    }

    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    int built = 0, setActive = 0, killActive = 0, applied = 0, reset = 0, queryCancel = 0;
    int killAnswer = 0, applyAnswer = 0, cancelAnswer = 0;
    bool chooseSecond = true;

protected:
    void OnInitDialog() override
    {
        CExtPropertyPage::OnInitDialog();
        ++built;
        first = new QLineEdit(this);
        first->setGeometry(5, 5, 100, 20);
        second = new QLineEdit(this);
        second->setGeometry(5, 30, 100, 20);
    }
};

/// Three pages: 200 x 100 and 150 x 150 dialog units, and a third one as given.
struct ThreePages
{
    CProbePage small{QSize(200, 100), QStringLiteral("General")};
    CProbePage tall{QSize(150, 150), QString(), QStringLiteral("Layout")};
    CProbePage third{QSize(400, 400)};
};

CZTPropertySheetTabControl &tabsOf(CExtPropertySheet &sheet)
{
    EXPECT_NE(sheet.TabControl(), nullptr);
    return *sheet.TabControl();
}

QSize units(const CExtPropertySheet &sheet, int width, int height)
{
    return mapDialogRect(QRect(0, 0, width, height), sheet.font()).size();
}

TEST(PropertySheet, ThePageAreaIsTheLargestEnabledPage)
{
    ThreePages pages;
    CExtPropertySheet sheet(QStringLiteral("Options"));
    sheet.AddPage(&pages.small);
    sheet.AddPage(&pages.tall);
    sheet.AddPage(&pages.third, true);
    sheet.show();
    EXPECT_EQ(sheet.GetPageRect().size(), units(sheet, 200, 150));
    EXPECT_EQ(sheet.GetPageRect().top(), sheet.GetContainerWnd()->y() + sheet.GetTabHeight());
    EXPECT_GT(sheet.GetTabHeight(), CZTPropertySheetTabControl::kSizingMargin);
    EXPECT_EQ(pages.small.geometry(), sheet.GetPageRect()) << "the first page fills the area";

    CZTPropertySheetTabControl &tabs = tabsOf(sheet);
    ASSERT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.tabText(0), "General") << "the page's own title";
    EXPECT_EQ(tabs.tabText(1), "Layout") << "its template's caption";
    EXPECT_EQ(tabs.tabText(2), "Page3") << "neither: its number";
    EXPECT_FALSE(tabs.isTabEnabled(2));
    EXPECT_EQ(sheet.windowTitle(), "Options");

    ThreePages same;
    CExtPropertySheet without(QStringLiteral("Options"));
    without.AddPage(&same.small);
    without.AddPage(&same.tall);
    without.show();
    EXPECT_EQ(without.size(), sheet.size()) << "the disabled page changes nothing";
}

TEST(PropertySheet, APageWithoutTemplateCountsForNothing)
{
    CProbePage shown(QSize(120, 60));
    CProbePage none({}, {}, {}, false);
    CExtPropertySheet sheet(QStringLiteral("Options"));
    sheet.AddPage(&shown);
    sheet.AddPage(&none);
    sheet.show();
    EXPECT_EQ(sheet.GetPageRect().size(), units(sheet, 120, 60));
    EXPECT_EQ(tabsOf(sheet).tabText(1), "Page2");
}

TEST(PropertySheet, PagesAreMadeWhenFirstChosen)
{
    ThreePages pages;
    CExtPropertySheet sheet(QStringLiteral("Options"));
    sheet.AddPage(&pages.small);
    sheet.AddPage(&pages.tall);
    sheet.show();
    EXPECT_EQ(pages.small.built, 1);
    EXPECT_EQ(pages.tall.built, 0);
    EXPECT_FALSE(pages.tall.IsCreated());
    pages.small.first->setText(QStringLiteral("kept"));
    sheet.SetActivePage(1);
    EXPECT_EQ(pages.tall.built, 1);
    EXPECT_TRUE(pages.tall.isVisible());
    EXPECT_FALSE(pages.small.isVisible()) << "hidden, not gone";
    EXPECT_EQ(pages.tall.geometry(), sheet.GetPageRect());
    sheet.SetActivePage(&pages.small);
    EXPECT_EQ(pages.small.built, 1);
    EXPECT_EQ(pages.small.first->text(), "kept");
    EXPECT_EQ(pages.small.setActive, 2);
    EXPECT_EQ(pages.small.killActive, 1);
    EXPECT_FALSE(sheet.SetActivePage(&pages.third)) << "not a page of the sheet";
}

/// A sheet over `pages` shown and active, so that the focus can be seen; false when the
/// platform activates no window.
bool showActive(CExtPropertySheet &sheet)
{
    sheet.show();
    sheet.activateWindow();
    return QTest::qWaitForWindowActive(&sheet, 2000);
}

TEST(PropertySheet, ArrowsWalkThePagesAndKeepTheFocusOnTheStrip)
{
    ThreePages pages;
    CExtPropertySheet sheet(QStringLiteral("Options"));
    sheet.AddPage(&pages.small);
    sheet.AddPage(&pages.tall);
    sheet.AddPage(&pages.third);
    ASSERT_TRUE(showActive(sheet));
    CZTPropertySheetTabControl &tabs = tabsOf(sheet);
    tabs.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(tabs.hasFocus());
    EXPECT_TRUE(tabs.IsFocused());

    QTest::keyClick(&tabs, Qt::Key_Left);
    EXPECT_EQ(sheet.GetActiveIndex(), 0) << "Left on the first tab changes nothing";
    QTest::keyClick(&tabs, Qt::Key_Right);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_TRUE(tabs.hasFocus()) << "the page is chosen, the focus stays";
    QTest::keyClick(&tabs, Qt::Key_Right);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    QTest::keyClick(&tabs, Qt::Key_Right);
    EXPECT_EQ(sheet.GetActiveIndex(), 2) << "Right on the last tab changes nothing";
    EXPECT_TRUE(tabs.hasFocus());
    EXPECT_FALSE(tabs.IsKeyboardNavigation()) << "the flag lasts for the key only";

    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_TRUE(pages.small.second->hasFocus()) << "a click moves the focus to the page's choice";

    pages.tall.chooseSecond = false;
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_TRUE(pages.tall.first->hasFocus()) << "no choice: the first visible tab stop";
}

// The arrows pass over a disabled tab as a click refuses it: a disabled page is never shown
// from the keyboard, so it is never made and never hears OK.
TEST(PropertySheet, CtrlTabAndCtrlPageKeysTurnThePagesPastDisabledOnes)
{
    ThreePages pages;
    CExtPropertySheet sheet(QStringLiteral("Options"));
    sheet.AddPage(&pages.small);
    sheet.AddPage(&pages.tall);
    sheet.AddPage(&pages.third, true);
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    ASSERT_EQ(sheet.GetActiveIndex(), 0);
    QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : &sheet;
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    } turns[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                 {Qt::Key_Tab, Qt::ControlModifier, 0},
                 {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
                 {Qt::Key_PageUp, Qt::ControlModifier, 0},
                 {Qt::Key_PageDown, Qt::ControlModifier, 1}};
    for (const auto &turn : turns) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : keys;
        QTest::keyClick(target, turn.key, turn.modifiers);
        EXPECT_EQ(sheet.GetActiveIndex(), turn.page) << int(turn.key);
    }
}

TEST(PropertySheet, ArrowsPassOverDisabledPagesAsAClickRefusesThem)
{
    struct Row
    {
        std::vector<bool> disabled;
        int start;
        std::vector<Qt::Key> keys;
        std::vector<int> visited; // the active page after each key
        const char *why;
    };
    const Row rows[] = {
        {{false, true, false}, 0, {Qt::Key_Right, Qt::Key_Left}, {2, 0}, "over the middle page"},
        {{false, true, true}, 0, {Qt::Key_Right, Qt::Key_Right}, {0, 0},
         "nothing enabled to the right"},
        {{false, false, true}, 1, {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}, {1, 0, 0},
         "the last page disabled"},
        {{true, false, false}, 2, {Qt::Key_Left, Qt::Key_Left}, {1, 1}, "the first page disabled"},
    };
    for (const Row &row : rows) {
        ThreePages pages;
        CProbePage *all[] = {&pages.small, &pages.tall, &pages.third};
        CExtPropertySheet sheet(QStringLiteral("Options"), nullptr, unsigned(row.start));
        for (int i = 0; i < 3; ++i)
            sheet.AddPage(all[i], row.disabled[std::size_t(i)]);
        ASSERT_TRUE(showActive(sheet)) << row.why;
        ASSERT_EQ(sheet.GetActiveIndex(), row.start) << row.why;
        CZTPropertySheetTabControl &tabs = tabsOf(sheet);
        tabs.setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        for (std::size_t k = 0; k < row.keys.size(); ++k) {
            QTest::keyClick(&tabs, row.keys[k]);
            EXPECT_EQ(sheet.GetActiveIndex(), row.visited[k]) << row.why << ", key " << k;
            EXPECT_EQ(tabs.currentIndex(), row.visited[k]) << row.why << ", key " << k;
        }
        // A click on a disabled tab is refused the same way.
        for (int i = 0; i < 3; ++i)
            if (row.disabled[std::size_t(i)]) {
                const int before = sheet.GetActiveIndex();
                QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(i).center());
                EXPECT_EQ(sheet.GetActiveIndex(), before) << row.why;
            }
        sheet.accept();
        for (int i = 0; i < 3; ++i)
            if (row.disabled[std::size_t(i)]) {
                EXPECT_FALSE(all[i]->IsCreated()) << row.why << ", page " << i;
                EXPECT_EQ(all[i]->applied, 0) << row.why << ", page " << i;
                EXPECT_EQ(all[i]->setActive, 0) << row.why << ", page " << i;
            }
    }
}

TEST(PropertySheet, TheStartPagesChoiceGetsTheFocusOnceTheSheetShows)
{
    ThreePages pages;
    CExtPropertySheet sheet(QStringLiteral("Options"), nullptr, 1);
    sheet.AddPage(&pages.small);
    sheet.AddPage(&pages.tall);
    ASSERT_TRUE(showActive(sheet));
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_TRUE(pages.tall.second->hasFocus());
}

TEST(PropertySheet, DisablingTheActivePageFirstSelectsTheFirstEnabledTab)
{
    struct Row
    {
        bool firstDisabled;
        int expected;
    };
    for (const Row row : {Row{false, 0}, Row{true, 2}}) {
        ThreePages pages;
        CExtPropertySheet sheet(QStringLiteral("Options"), nullptr, 1);
        sheet.AddPage(&pages.small, row.firstDisabled);
        sheet.AddPage(&pages.tall);
        sheet.AddPage(&pages.third);
        sheet.show();
        ASSERT_EQ(sheet.GetActiveIndex(), 1);
        sheet.DisablePage(1, true);
        EXPECT_EQ(sheet.GetActiveIndex(), row.expected);
        EXPECT_FALSE(tabsOf(sheet).isTabEnabled(1));
        EXPECT_TRUE(pages.third.IsCreated() == (row.expected == 2));
        sheet.DisablePage(1, false);
        EXPECT_TRUE(tabsOf(sheet).isTabEnabled(1));
        EXPECT_EQ(sheet.GetActiveIndex(), row.expected) << "enabling selects nothing";
    }
}

TEST(PropertySheet, SetActivePageBeforeShowingDecidesTheFirstPageOnce)
{
    ThreePages pages;
    CExtPropertySheet sheet(QStringLiteral("Options"));
    sheet.AddPage(&pages.small);
    sheet.AddPage(&pages.tall);
    sheet.AddPage(&pages.third);
    EXPECT_TRUE(sheet.SetActivePage(2));
    sheet.show();
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_FALSE(pages.small.IsCreated());
    sheet.reject();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.GetActiveIndex(), -1);
    EXPECT_EQ(sheet.TabControl(), nullptr);
    EXPECT_FALSE(pages.third.IsCreated()) << "the pages' windows end with the sheet's";
    EXPECT_EQ(pages.third.parent(), nullptr) << "the page is the caller's again";

    sheet.show();
    EXPECT_EQ(sheet.GetActiveIndex(), 0) << "reopened at the constructor's page";
    ASSERT_NE(sheet.TabControl(), nullptr);
    EXPECT_EQ(sheet.TabControl()->count(), 3) << "the tabs once, not twice";
    EXPECT_EQ(pages.small.built, 1);
    EXPECT_EQ(pages.third.built, 1);
    sheet.SetActivePage(2);
    EXPECT_EQ(pages.third.built, 2) << "made again in the new window";
    EXPECT_EQ(pages.third.findChildren<QLineEdit *>().size(), 2);
}

TEST(PropertySheet, APageThatRefusesToBeLeftKeepsTheSheetOnIt)
{
    ThreePages pages;
    CExtPropertySheet sheet(QStringLiteral("Options"));
    sheet.AddPage(&pages.small);
    sheet.AddPage(&pages.tall);
    sheet.show();
    pages.small.killAnswer = 1;
    sheet.SetActivePage(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(tabsOf(sheet).currentIndex(), 0) << "the strip went back";
    EXPECT_FALSE(pages.tall.IsCreated());
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible()) << "OK does nothing while the page refuses";
    EXPECT_EQ(pages.small.applied, 0);
    pages.small.killAnswer = 0;
    sheet.accept();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

TEST(PropertySheet, OkAndCancelReachOnlyThePagesShown)
{
    struct Row
    {
        const char *why;
        int applyAnswer;
        int cancelAnswer;
        bool ok;
        bool staysOpen;
    };
    const Row rows[] = {
        {"OK applies every page made", 0, 0, true, false},
        {"apply answering 2 keeps the sheet open", CExtPropertyPage::kInvalidNoChangePage, 0, true,
         true},
        {"Cancel resets every page made", 0, 0, false, false},
        {"a refused query-cancel keeps the sheet open", 0, 1, false, true},
    };
    for (const Row &row : rows) {
        ThreePages pages;
        CExtPropertySheet sheet(QStringLiteral("Options"));
        sheet.AddPage(&pages.small);
        sheet.AddPage(&pages.tall);
        sheet.AddPage(&pages.third);
        sheet.show();
        sheet.SetActivePage(1);
        pages.small.applyAnswer = row.applyAnswer;
        pages.tall.cancelAnswer = row.cancelAnswer;
        if (row.ok)
            sheet.accept();
        else
            sheet.reject();
        EXPECT_EQ(sheet.isVisible(), row.staysOpen) << row.why;
        if (row.ok) {
            EXPECT_EQ(pages.small.applied, 1) << row.why;
            EXPECT_EQ(pages.tall.applied, row.staysOpen ? 0 : 1) << row.why;
            EXPECT_EQ(pages.tall.killActive, 1) << row.why;
        } else {
            EXPECT_EQ(pages.tall.queryCancel, 1) << row.why;
            EXPECT_EQ(pages.small.reset, row.staysOpen ? 0 : 1) << row.why;
            EXPECT_EQ(pages.tall.reset, row.staysOpen ? 0 : 1) << row.why;
        }
        EXPECT_EQ(pages.third.applied + pages.third.reset, 0) << "never shown: " << row.why;
    }
}

/// A sheet with a button of its own at the left and a long text on Cancel.
class CButtonSheet final : public CExtPropertySheet
{
public:
    CButtonSheet()
        : CExtPropertySheet(QStringLiteral("Buttons"))
    {}
    void GetButtons(std::vector<ButtonInfo> &buttons) override
    {
        CExtPropertySheet::GetButtons(buttons);
        buttons.push_back({QStringLiteral("&Apply the changes made so far"), 1001, kLeftGroup});
        buttons[1].text = QStringLiteral("&Close");
    }
};

TEST(PropertySheet, TheButtonRowFollowsGetButtons)
{
    ThreePages pages;
    CButtonSheet sheet;
    sheet.AddPage(&pages.small);
    sheet.show();
    auto *extra = qobject_cast<QPushButton *>(sheet.Control(1001));
    auto *ok = qobject_cast<QPushButton *>(sheet.Control(CExtPropertySheet::kOkId));
    auto *cancel = qobject_cast<QPushButton *>(sheet.Control(CExtPropertySheet::kCancelId));
    ASSERT_TRUE(extra && ok && cancel);
    EXPECT_EQ(cancel->text(), "&Close") << "an entry's text replaces the button's";
    const QRect line = sheet.Separator()->geometry();
    const int gap = nmZTUI::CZTLayoutHelper::GetInstance().GetInPixels(9, &sheet);
    const int least = nmZTUI::CZTLayoutHelper::GetInstance().GetInPixels(1, &sheet);
    const int rowGap = nmZTUI::CZTLayoutHelper::GetInstance().GetInPixels(10, &sheet);

    EXPECT_TRUE(extra->isVisible());
    EXPECT_EQ(extra->x(), line.left()) << "the left group starts at the separator's left";
    EXPECT_EQ(extra->width(),
              extra->fontMetrics().horizontalAdvance(QStringLiteral("Apply the changes made so far")) + 15)
        << "measured without the ampersand";
    EXPECT_GT(extra->width(), least);
    EXPECT_EQ(cancel->geometry().right(), line.right()) << "the right group ends at its right";
    EXPECT_EQ(ok->geometry().right() + 1 + gap, cancel->x()) << "OK, then Cancel";
    EXPECT_EQ(ok->width(), least) << "a short text: the least width";
    EXPECT_EQ(ok->y(), line.bottom() + 1 + rowGap);
    EXPECT_EQ(extra->height(), cancel->height());
    EXPECT_EQ(sheet.Separator()->width(), sheet.GetContainerWnd()->width());

    sheet.resize(sheet.width() + 60, sheet.height() + 40);
    EXPECT_EQ(cancel->geometry().right(), line.right() + 60) << "anchored to the corner";
    EXPECT_EQ(extra->x(), line.left()) << "the left group keeps to the left";
    EXPECT_EQ(pages.small.geometry(), sheet.GetPageRect()) << "the page follows the area";
    sheet.reject();
    EXPECT_EQ(sheet.Control(1001), nullptr) << "the buttons the sheet made go when it closes";
}

/// A sheet with a side panel 80 pixels wide and a bottom panel 40 pixels high.
class CPanelSheet final : public CExtPropertySheet
{
public:
    CPanelSheet()
        : CExtPropertySheet(QStringLiteral("Panels"))
    {}
    QWidget *CreateLeftPanel() override
    {
        side = new QWidget(this);
        side->resize(80, 30);
        return side;
    }
    QWidget *CreateBottomPanel() override
    {
        bottom = new QWidget(this);
        bottom->resize(10, 40);
        return bottom;
    }
    QWidget *side = nullptr;
    QWidget *bottom = nullptr;
};

TEST(PropertySheet, SideAndBottomPanelsGrowTheSheet)
{
    ThreePages pages, plainPages;
    CExtPropertySheet plain(QStringLiteral("Panels"));
    plain.AddPage(&plainPages.small);
    plain.show();
    CPanelSheet sheet;
    sheet.AddPage(&pages.small);
    sheet.show();
    auto &layout = nmZTUI::CZTLayoutHelper::GetInstance();
    const int panelGap = layout.GetInPixels(14, &sheet);
    const int margin = layout.GetInPixels(8, &sheet);
    const int below = layout.GetInPixels(7, &sheet);
    EXPECT_EQ(sheet.width(), plain.width() + 80 + panelGap);
    EXPECT_EQ(sheet.height(), plain.height() + 40 + below);
    const QRect pagesRect = sheet.GetPageRect();
    EXPECT_EQ(sheet.side->geometry(),
              QRect(pagesRect.right() + 1 + panelGap, sheet.GetTabHeight(), 80,
                    pagesRect.bottom() + 1 - sheet.GetTabHeight()));
    EXPECT_EQ(sheet.bottom->geometry(),
              QRect(margin, pagesRect.bottom() + 1, sheet.width() - 2 * margin, 40));
    EXPECT_EQ(sheet.minimumSize(), sheet.size());
}

TEST(PropertySheet, AModelessSheetHasNoButtonRow)
{
    ThreePages pages;
    QWidget owner;
    owner.resize(800, 600);
    CExtPropertySheet sheet(QStringLiteral("Modeless"));
    sheet.AddPage(&pages.small);
    ASSERT_TRUE(sheet.CreateModeless(&owner, true));
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(sheet.IsModeless());
    EXPECT_FALSE(sheet.Control(CExtPropertySheet::kOkId)->isVisible());
    EXPECT_FALSE(sheet.Control(CExtPropertySheet::kCancelId)->isVisible());
    EXPECT_FALSE(sheet.Separator()->isVisible());
    EXPECT_EQ(sheet.height(), sheet.GetContainerWnd()->geometry().bottom() + 1 +
                                  nmZTUI::CZTLayoutHelper::GetInstance().GetInPixels(7, &sheet));
    sheet.close();
    EXPECT_FALSE(sheet.IsModeless()) << "closing resets the sheet";
}

/// A profile of its own in a fresh configuration folder.
class SheetPlacement : public ::testing::Test
{
protected:
    SheetPlacement() { zt::platform::setProfileRegistryKey("Veltrane", "Zentrel Tests"); }
    ~SheetPlacement() override { zt::platform::setProfileRegistryKey({}, {}); }

    zt::test::ScopedEnv config{"XDG_CONFIG_HOME", zt::test::makeTempFolder("config").toLocal8Bit()};
};

TEST_F(SheetPlacement, AResizableSheetWithAKeyReopensWhereItWasLeft)
{
    QRect left;
    {
        ThreePages pages;
        CExtPropertySheet first(QStringLiteral("Options"), nullptr, 0, true,
                                QStringLiteral("SheetProbe"));
        first.AddPage(&pages.small);
        first.show();
        EXPECT_TRUE(first.IsSaveRestore());
        EXPECT_GT(first.Anchors().Count(), 0u);
        first.setGeometry(QRect(first.pos() + QPoint(30, 20), first.size() + QSize(50, 40)));
        left = first.geometry();
        first.accept();
    }
    QByteArray stored;
    ASSERT_TRUE(zt::platform::getProfileBinary("ResizableSheets", "SheetProbe", stored));
    ThreePages pages;
    CExtPropertySheet second(QStringLiteral("Options"), nullptr, 0, true,
                             QStringLiteral("SheetProbe"));
    second.AddPage(&pages.small);
    second.show();
    EXPECT_EQ(second.geometry().size(), left.size());
    EXPECT_EQ(pages.small.geometry(), second.GetPageRect()) << "the page follows the size";
}

TEST_F(SheetPlacement, ANonResizableSheetHasNoAnchorsAndNoRememberedRectangle)
{
    ThreePages pages;
    CExtPropertySheet sheet(QStringLiteral("Options"), nullptr, 0, false,
                            QStringLiteral("FixedProbe"));
    sheet.AddPage(&pages.small);
    sheet.show();
    EXPECT_FALSE(sheet.IsSaveRestore());
    EXPECT_EQ(sheet.Anchors().Count(), 0u);
    EXPECT_EQ(sheet.minimumSize(), sheet.maximumSize()) << "no sizing frame";
    sheet.accept();
    QByteArray stored;
    EXPECT_FALSE(zt::platform::getProfileBinary("ResizableSheets", "FixedProbe", stored));
    EXPECT_EQ(sheet.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        << "the size limits end with the window";
}

TEST(PropertySheet, F1OpensTheSheetsHelpTopic)
{
    CRecordingHelpService help;
    {
        ThreePages pages;
        CExtHelpPropertySheet sheet(QStringLiteral("Options"), nullptr, 0, 321);
        sheet.AddPage(&pages.small);
        sheet.show();
        EXPECT_TRUE(sheet.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QTest::keyClick(pages.small.first, Qt::Key_F1);
    }
    {
        ThreePages pages;
        CExtHelpResizablePropertySheet sheet(QStringLiteral("Options"));
        sheet.AddPage(&pages.small);
        sheet.show();
        QTest::keyClick(pages.small.first, Qt::Key_F1);
    }
    {
        ThreePages pages;
        CHelpPropertySheet sheet(QStringLiteral("Options"), nullptr, 0, 77);
        sheet.AddPage(&pages.small);
        sheet.show();
        EXPECT_FALSE(sheet.IsResizable());
        QTest::keyClick(pages.small.first, Qt::Key_F1);
    }
    EXPECT_EQ(help.asked, (std::vector<std::string>{"topic 321", "topic 2", "topic 77"}));
}

} // namespace kvx::test::PropertySheetTest

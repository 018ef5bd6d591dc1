// The find window the find holder makes over an extended chart view, offscreen, driven with
// QTest as a user drives it: the tabs the offered pages give and the one selected, the tab
// strip hidden on the Advanced Find page, the window's height in dialog units on each page
// and with the Replace page's options open and closed, the pages' parent, Escape and the
// caption's close on every page, the focus given back where it was, the blank fields option
// and the options label. The chart's boxes show their names, titles and departments.

#include "Common/TestSupport/RecordingPrompter.h"
#include "ExtViewTestSupport.h"
#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FindBaseDlg.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Find/FindProcessor.h"
#include "Panovex/Find/ReplaceSettings.h"
#include "Panovex/Resources/DialogUnits.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

namespace kvx::test::FindWindowTest {

namespace {

class FindWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shown.view);
        holder().FindWhatProp().Set(QString());
    }
    void TearDown() override
    {
        holder().ShowUIProp().Set(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    nsFind::FindHolder &holder() { return *shown.finder; }
    nsFind::CFindBaseDlg *window() { return holder().Window(); }
    template <typename T> T *control(const char *name)
    {
        return window() ? window()->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    /// Opens the window as the view's commands do: the pages of `flags` under the caption,
    /// on page `mode`.
    void open(unsigned flags, int mode)
    {
        holder().ShowUIProp().Set(false);
        holder().UiFlagsProp().Set(flags);
        holder().TitleProp().Set(flags == 5 ? QStringLiteral("Find")
                                            : QStringLiteral("Find and Replace"));
        holder().ShowUIProp().Set(true);
        holder().FindModeProp().Set(mode);
        ASSERT_NE(window(), nullptr);
    }
    /// The tabs' texts, '|' between them, the selected one in brackets.
    QString tabs()
    {
        QTabBar *bar = window()->Tabs();
        QStringList texts;
        for (int index = 0; index < bar->count(); ++index)
            texts << (index == bar->currentIndex() ? QStringLiteral("[%1]") : QStringLiteral("%1"))
                         .arg(bar->tabText(index));
        return texts.join(u'|');
    }
    /// The shown page's mode; 0 none, -1 more than one.
    int shownPage()
    {
        int found = 0;
        for (int mode : {1, 2, 4})
            if (window()->Page(mode) && window()->Page(mode)->isVisible())
                found = found ? -1 : mode;
        return found;
    }
    /// `dialogUnits` of height in the window's font, in pixels.
    int pixels(int dialogUnits)
    {
        return mapDialogRect(QRect(0, 0, 0, dialogUnits), window()->font()).height();
    }

    zt::test::RecordingPrompter prompter;
    CExtViewChart shown{20, true, false, COrgGenerator::EDesign::Default};
};

} // namespace

TEST_F(FindWindow, TheOfferedPagesGiveTheTabsAndEachPageItsHeight)
{
    const struct
    {
        unsigned flags;
        int mode;
        bool more;
        const char *tabs;
        bool strip;
        int page;
        int height; // dialog units
    } cases[] = {
        {5, 1, false, "[Find]", true, 1, 125},
        {5, 4, false, "[Find]", false, 4, 183}, // the hidden strip keeps the Find tab
        {7, 1, false, "[Find]|Replace", true, 1, 125},
        {7, 2, false, "Find|[Replace]", true, 2, 125},
        {7, 2, true, "Find|[Replace]", true, 2, 192},
        {7, 4, false, "[Find]|Replace", false, 4, 183},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << row.flags << " mode " << row.mode
                                        << (row.more ? " more" : ""));
        holder().GetReplaceSettings().ShowMore.Set(false);
        open(row.flags, row.mode);
        holder().GetReplaceSettings().ShowMore.Set(row.more);
        EXPECT_EQ(tabs(), QString::fromLatin1(row.tabs));
        EXPECT_EQ(window()->Tabs()->isVisible(), row.strip);
        EXPECT_EQ(shownPage(), row.page);
        EXPECT_EQ(window()->frameGeometry().height(), pixels(row.height));
        EXPECT_EQ(window()->width(), mapDialogRect(QRect(0, 0, 394, 0), window()->font()).width());
    }
}

TEST_F(FindWindow, TheUsersChoicesMoveTheWindowBetweenItsHeights)
{
    open(7, 1);
    auto *more = control<QPushButton>("replaceMore");
    ASSERT_NE(more, nullptr);
    const auto clickTab = [this](int index) {
        QTabBar *bar = window()->Tabs();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    };
    const struct
    {
        const char *step;
        std::function<void()> act;
        int mode;
        int height;
    } steps[] = {
        {"the Replace tab", [&] { clickTab(1); }, 2, 125},
        {"More", [&] { QTest::mouseClick(more, Qt::LeftButton); }, 2, 192},
        {"Less", [&] { QTest::mouseClick(more, Qt::LeftButton); }, 2, 125},
        {"More again", [&] { QTest::mouseClick(more, Qt::LeftButton); }, 2, 192},
        {"the Find tab", [&] { clickTab(0); }, 1, 125},
        {"Advanced Find...",
         [&] { QTest::mouseClick(control<QPushButton>("advancedFind"), Qt::LeftButton); }, 4, 183},
    };
    for (const auto &row : steps) {
        SCOPED_TRACE(row.step);
        row.act();
        EXPECT_EQ(holder().FindModeProp().Value(), row.mode);
        EXPECT_EQ(shownPage(), row.mode);
        EXPECT_EQ(window()->frameGeometry().height(), pixels(row.height));
    }
    EXPECT_FALSE(holder().GetReplaceSettings().ShowMore.Value()) << "leaving Replace closes More";
}

TEST_F(FindWindow, OnlyThePagesModesHaveAParent)
{
    open(7, 1);
    for (int mode : {-1, 0, 1, 2, 3, 4, 5, 8}) {
        const bool page = mode == 1 || mode == 2 || mode == 4;
        EXPECT_EQ(window()->GetPageParent(mode), page ? window() : nullptr) << mode;
    }
    // A tab only for the Find and Replace modes, the selection kept on the current one.
    window()->AddTab(3);
    window()->AddTab(4);
    EXPECT_EQ(tabs(), QStringLiteral("[Find]|Replace"));
}

TEST_F(FindWindow, EachModesProcessorMakesItsPageAndAPageMadeAgainTakesTheEarliersPlace)
{
    open(7, 1);
    const struct
    {
        int mode;
        const char *page;
    } rows[] = {{1, "findPage"}, {2, "replacePage"}, {4, "advancedFindPage"}};
    for (const auto &row : rows) {
        const nsFind::IFindProcessor *processor = holder().Processor(row.mode);
        ASSERT_NE(processor, nullptr) << row.mode;
        EXPECT_EQ(processor->CreateDialog(nullptr), nullptr) << "no parent, no page";
        const QPointer<QWidget> earlier = window()->Page(row.mode);
        ASSERT_FALSE(earlier.isNull()) << row.mode;
        EXPECT_EQ(earlier->objectName(), QString::fromLatin1(row.page));
        window()->AddPage(row.mode, processor);
        QWidget *made = window()->Page(row.mode);
        EXPECT_TRUE(earlier.isNull()) << "the earlier page of " << row.mode << " goes";
        ASSERT_NE(made, nullptr) << row.mode;
        EXPECT_EQ(made->objectName(), QString::fromLatin1(row.page));
        EXPECT_EQ(made->parentWidget(), window());
    }
    // The pages made anew answer the user: Escape closes the window from the Find page.
    holder().FindModeProp().Set(1);
    QTest::keyClick(window(), Qt::Key_Escape);
    EXPECT_EQ(window(), nullptr);
}

TEST_F(FindWindow, EscapeAndTheCaptionsCloseCloseTheWindowFromEveryPage)
{
    const struct
    {
        int mode;
        bool escape; // else the caption's close
    } cases[] = {{1, true}, {2, true}, {4, true}, {1, false}, {2, false}, {4, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << (row.escape ? " Escape" : ""));
        open(7, row.mode);
        QPointer<nsFind::CFindBaseDlg> made = window();
        if (row.escape)
            QTest::keyClick(window(), Qt::Key_Escape);
        else
            window()->close();
        EXPECT_FALSE(holder().ShowUIProp().Value());
        EXPECT_EQ(window(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(made.isNull()) << "the window is deleted";
    }
}

TEST_F(FindWindow, TheFocusReturnsWhereItWasOnThePage)
{
    open(5, 1);
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    auto *advanced = control<QPushButton>("advancedFind");
    ASSERT_NE(advanced, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("findWhat")) << "first the text";
    advanced->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(advanced, Qt::LeftButton);
    ASSERT_EQ(holder().FindModeProp().Value(), 4);
    QTest::mouseClick(control<QPushButton>("advancedStandard"), Qt::LeftButton);
    ASSERT_EQ(holder().FindModeProp().Value(), 1);
    EXPECT_EQ(QApplication::focusWidget(), advanced)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "none");
}

TEST_F(FindWindow, BlankFieldsTakeTheTextsPlaceUntilLessClosesTheOptions)
{
    open(7, 2);
    QTest::mouseClick(control<QPushButton>("replaceMore"), Qt::LeftButton);
    auto *field = control<QComboBox>("replaceIn");
    auto *blank = control<QCheckBox>("replaceBlank");
    auto *what = control<QLineEdit>("replaceFindWhat");
    ASSERT_TRUE(field && blank && what);
    EXPECT_FALSE(blank->isEnabled()) << "any field";
    ASSERT_GT(field->count(), 1);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Down);
    ASSERT_NE(holder().GetReplaceSettings().Field.Value(), -1);
    ASSERT_TRUE(blank->isEnabled()) << "one field";
    QTest::mouseClick(blank, Qt::LeftButton);
    EXPECT_TRUE(blank->isChecked());
    EXPECT_FALSE(what->isEnabled()) << "blank fields need no text";
    QTest::mouseClick(control<QPushButton>("replaceMore"), Qt::LeftButton);
    EXPECT_FALSE(blank->isChecked());
    EXPECT_TRUE(what->isEnabled());
}

TEST_F(FindWindow, TheOptionsLabelNamesTheOptionsChosen)
{
    const struct
    {
        bool matchCase;
        bool wholeWord;
        const char *label;
    } cases[] = {
        {false, false, ""},
        {true, false, "Option(s) Selected:   Match Case"},
        {false, true, "Option(s) Selected:   Whole word only"},
        {true, true, "Option(s) Selected:   Match Case, Whole word only"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.label);
        open(7, 2);
        // Chosen on the Replace page's options, read on the Find page and the Replace page.
        QTest::mouseClick(control<QPushButton>("replaceMore"), Qt::LeftButton);
        for (auto [name, on] : {std::pair{"matchCase", row.matchCase},
                                std::pair{"wholeWord", row.wholeWord}}) {
            auto *check = control<QCheckBox>(name);
            ASSERT_NE(check, nullptr);
            ASSERT_TRUE(check->isVisible()) << name;
            if (check->isChecked() != on)
                QTest::mouseClick(check, Qt::LeftButton);
            ASSERT_EQ(check->isChecked(), on) << name;
        }
        EXPECT_EQ(holder().GetCommonSettings().MatchCase.Value(), row.matchCase ? 1 : 0);
        EXPECT_EQ(holder().GetCommonSettings().WholeWord.Value(), row.wholeWord ? 1 : 0);
        QTest::mouseClick(control<QPushButton>("replaceMore"), Qt::LeftButton);
        EXPECT_EQ(control<QLabel>("replaceOptions")->text(), QString::fromLatin1(row.label));
        QTabBar *bar = window()->Tabs();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        EXPECT_EQ(control<QLabel>("findOptions")->text(), QString::fromLatin1(row.label));
    }
}

} // namespace kvx::test::FindWindowTest

// The criteria editor's help id over a generated chart: the option sheet's whose page holds
// it, the dialog's that holds it, none in any other host; and right-clicks handed to a hosting
// search panel's result grid only when the host asked for them, outside the editor's boxes;
// an editor made smaller than its form scrolls it unless its host turned scrolling off (the
// full form never scrolls); the open lists as wide as their longest entries.

#include "CriteriaTestChart.h"
#include "Panovex/Dialogs/ExtPropertyPage.h"
#include "Panovex/Dialogs/HelpDlg.h"
#include "Panovex/Dialogs/HelpPropertySheet.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Expressions/SearchPanelHost.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ExpressionCtrlHostTest {

class CHelpedDialog final : public CHelpDlg
{
public:
    int GetHelpID() const override { return 77; }
};

TEST(ExpressionCtrlHost, TheHelpIdIsTheHosts)
{
    CCriteriaTestChart chart;
    ASSERT_TRUE(chart.built);
    CHelpPropertySheet sheet(QStringLiteral("Group Options"), nullptr, 0, 4321);
    auto *page = new CExtPropertyPage(0, QStringLiteral("Criteria"));
    auto *onPage = new CExpressionCtrl(chart.project.Get(), emFull, nullptr, 0, nullptr, page);
    sheet.AddPage(page);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    CHelpedDialog dialog;
    auto *inDialog = new CExpressionCtrl(chart.project.Get(), emList, nullptr, 0, nullptr, &dialog);
    QWidget panel;
    auto *inPanel = new CExpressionCtrl(chart.project.Get(), emSingle, nullptr, 0, nullptr, &panel);
    const struct
    {
        const char *host;
        CExpressionCtrl *ctrl;
        int helpId;
    } cases[] = {{"a page of a sheet", onPage, 4321}, {"a dialog", inDialog, 77},
                 {"a panel", inPanel, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(c.ctrl->GetHelpID(), c.helpId) << c.host;
    sheet.hide();
}

class CMenuHost final : public ISearchPanelHost
{
public:
    void Search() override {}
    bool ShowResultMenu(const QPoint &globalPos) override
    {
        shownAt.push_back(globalPos);
        return hasGrid;
    }
    QWidget *SearchButton() const override { return nullptr; }
    QWidget *SearchWhatBox() const override { return nullptr; }

    bool hasGrid = true;
    std::vector<QPoint> shownAt;
};

TEST(ExpressionCtrlHost, RightClicksGoToTheSearchPanelsGridWhenAskedFor)
{
    CCriteriaTestChart chart;
    ASSERT_TRUE(chart.built);
    const struct
    {
        const char *what;
        bool asked;
        bool onBox; ///< the click lands on the first field box, not between the boxes
        bool shown;
    } cases[] = {
        {"asked, between the boxes", true, false, true},
        {"not asked", false, false, false},
        {"asked, on a box", true, true, false},
    };
    for (const auto &c : cases) {
        QWidget panel;
        panel.resize(640, 240);
        auto *ctrl = new CExpressionCtrl(chart.project.Get(), emList, nullptr, 2, nullptr, &panel);
        ctrl->resize(600, 200);
        CMenuHost host;
        ctrl->setSearchPanel(&host);
        ctrl->setCallContextMenu(c.asked);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel)) << c.what;
        // Below the last row the editor shows none of its boxes: the click lands on the
        // form's background, as the mouse would press it.
        QWidget *target = ctrl;
        QPoint at(ctrl->width() - 4, ctrl->height() - 4);
        if (c.onBox) {
            target = ctrl->fieldBox(0);
            at = target->rect().center();
        } else if (QWidget *under = ctrl->childAt(at)) {
            ASSERT_EQ(qobject_cast<QComboBox *>(under), nullptr) << c.what;
            ASSERT_EQ(qobject_cast<QAbstractButton *>(under), nullptr) << c.what;
            at = under->mapFrom(ctrl, at);
            target = under;
        }
        QTest::mouseClick(target, Qt::RightButton, {}, at);
        ASSERT_EQ(host.shownAt.size(), c.shown ? 1u : 0u) << c.what;
        if (c.shown) {
            EXPECT_EQ(host.shownAt[0], target->mapToGlobal(at)) << c.what;
        }
    }
}

TEST(ExpressionCtrlHost, AnEditorSmallerThanItsFormScrollsItUnlessTurnedOff)
{
    CCriteriaTestChart chart;
    ASSERT_TRUE(chart.built);
    const struct
    {
        const char *what;
        EExprCtrlMode mode;
        bool turnedOff;
        bool scrolls;
    } cases[] = {
        {"one row", emSingle, false, true},
        {"four rows", emList, false, true},
        {"four rows, scrolling turned off (the search panel's)", emList, true, false},
        {"the full form", emFull, false, false},
    };
    for (const auto &c : cases) {
        QWidget host;
        auto *ctrl = new CExpressionCtrl(chart.project.Get(), c.mode, nullptr, 0, nullptr, &host);
        if (c.turnedOff)
            ctrl->setNoNeedScroll();
        const QSize form = ctrl->templateSize();
        ASSERT_TRUE(form.isValid() && form.width() > 60 && form.height() > 20) << c.what;
        // First as large as the form: nothing scrolls, the boxes fill the width.
        host.resize(form + QSize(40, 40));
        ctrl->setGeometry(QRect(QPoint(0, 0), form));
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host)) << c.what;
        QScrollArea *area = ctrl->scrollArea();
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << c.what;
        EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << c.what;
        const int fieldWidth = ctrl->fieldBox(0)->width();
        // Then half as wide and as high as the form.
        ctrl->resize(form / 2);
        QCoreApplication::processEvents();
        EXPECT_EQ(area->horizontalScrollBar()->isVisible(), c.scrolls) << c.what;
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.scrolls) << c.what;
        EXPECT_EQ(ctrl->minimumSizeHint().width() < form.width() / 2, c.scrolls) << c.what;
        if (c.scrolls) {
            EXPECT_EQ(ctrl->fieldBox(0)->width(), fieldWidth) << c.what << ": the form kept";
            // The hidden part is reached by the scroll bar.
            QScrollBar *across = area->horizontalScrollBar();
            EXPECT_GT(across->maximum(), 0) << c.what;
            across->setValue(across->maximum());
            const QRect contents = ctrl->contentsBox(0)->geometry();
            const QPoint right = ctrl->contentsBox(0)->parentWidget()->mapTo(
                area->viewport(), contents.topRight());
            EXPECT_LE(right.x(), area->viewport()->width()) << c.what;
        }
    }
}

TEST(ExpressionCtrlHost, OpenListsAreAsWideAsTheirLongestEntries)
{
    CCriteriaTestChart chart;
    ASSERT_TRUE(chart.built);
    QWidget host;
    auto *ctrl = new CExpressionCtrl(chart.project.Get(), emList, nullptr, 0, nullptr, &host);
    // Boxes far too narrow for their entries.
    ctrl->resize(120, 200);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    for (int row = 0; row < CExpressionCtrl::LineCount(emList); ++row) {
        QComboBox *fields = ctrl->fieldBox(row);
        QComboBox *comparisons = ctrl->comparisonBox(row);
        EXPECT_GE(fields->view()->minimumWidth(),
                  fields->fontMetrics().horizontalAdvance(QStringLiteral("123456789123")))
            << row;
        EXPECT_GE(comparisons->view()->minimumWidth(),
                  comparisons->fontMetrics().horizontalAdvance(QStringLiteral("is not empty")))
            << row;
        EXPECT_GT(comparisons->view()->minimumWidth(), comparisons->width() / 2) << row;
    }
}

TEST(ExpressionCtrlHost, TheFormGrowsWithItsFont)
{
    CCriteriaTestChart chart;
    ASSERT_TRUE(chart.built);
    QWidget small;
    QWidget large;
    QFont font = large.font();
    font.setPointSizeF(font.pointSizeF() * 2);
    large.setFont(font);
    auto *a = new CExpressionCtrl(chart.project.Get(), emFull, nullptr, 0, nullptr, &small);
    auto *b = new CExpressionCtrl(chart.project.Get(), emFull, nullptr, 0, nullptr, &large);
    EXPECT_GT(b->templateSize().width(), a->templateSize().width());
    EXPECT_GT(b->templateSize().height(), a->templateSize().height());
    // The gaps between the boxes grow with it (dialog units).
    small.show();
    large.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&large));
    const int shownA = a->comparisonBox(0)->geometry().left() - a->fieldBox(0)->geometry().right();
    const int shownB = b->comparisonBox(0)->geometry().left() - b->fieldBox(0)->geometry().right();
    EXPECT_GT(shownB, shownA);
}

TEST(ExpressionCtrlHost, TheFullFormsOptionsStandUnderTheLevelEditOnlyWhileItIsShown)
{
    CCriteriaTestChart chart;
    ASSERT_TRUE(chart.built);
    QWidget host;
    host.resize(720, 420);
    auto *ctrl = new CExpressionCtrl(chart.project.Get(), emFull, nullptr, 0, nullptr, &host);
    ctrl->resize(700, 400);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const auto place = [ctrl](QWidget *w) { return QRect(w->mapTo(ctrl, QPoint(0, 0)), w->size()); };
    // The rows' form: one above the other, under the level edit, at its left.
    const QRect level = place(ctrl->levelEdit());
    QRect matchCase = place(ctrl->matchCase());
    QRect wholeWord = place(ctrl->matchWholeWord());
    EXPECT_GE(matchCase.top(), level.bottom());
    EXPECT_GT(wholeWord.top(), matchCase.bottom());
    EXPECT_EQ(matchCase.left(), level.left());
    EXPECT_EQ(wholeWord.left(), level.left());
    // The text form: side by side, below the criteria text; back under the level edit again.
    QTest::mouseClick(ctrl->manualButton(), Qt::LeftButton);
    ASSERT_FALSE(ctrl->isWizard());
    QCoreApplication::processEvents();
    matchCase = place(ctrl->matchCase());
    wholeWord = place(ctrl->matchWholeWord());
    EXPECT_TRUE(ctrl->matchCase()->isVisible());
    EXPECT_EQ(wholeWord.top(), matchCase.top());
    EXPECT_GT(wholeWord.left(), matchCase.right());
    EXPECT_GT(matchCase.top(), place(ctrl->manualText()).bottom());
    QTest::mouseClick(ctrl->wizardButton(), Qt::LeftButton);
    ASSERT_TRUE(ctrl->isWizard());
    QCoreApplication::processEvents();
    EXPECT_GT(place(ctrl->matchWholeWord()).top(), place(ctrl->matchCase()).bottom());
    EXPECT_GE(place(ctrl->matchCase()).top(), place(ctrl->levelEdit()).bottom());
}

TEST(ExpressionCtrlHost, AnEditorMarkedAsMadeByItsHostDeletesItselfWhenClosed)
{
    CCriteriaTestChart chart;
    ASSERT_TRUE(chart.built);
    QWidget host;
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    for (const bool marked : {true, false}) {
        auto *ctrl = new CExpressionCtrl(chart.project.Get(), emSingle, nullptr, 0, nullptr, &host);
        ctrl->setDynamicallyCreate(marked);
        ctrl->show();
        QPointer<CExpressionCtrl> alive(ctrl);
        ctrl->close();
        EXPECT_TRUE(alive) << "not at once: " << marked;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(alive.isNull(), marked) << marked;
        delete alive.data();
    }
}

} // namespace kvx::test::ExpressionCtrlHostTest

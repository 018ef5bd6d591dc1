// The criteria editor's help id over a generated chart: the option sheet's whose page holds
// it, the dialog's that holds it, none in any other host; and right-clicks handed to a hosting
// search panel's result grid only when the host asked for them, outside the editor's boxes.

#include "CriteriaTestChart.h"
#include "Panovex/Dialogs/ExtPropertyPage.h"
#include "Panovex/Dialogs/HelpDlg.h"
#include "Panovex/Dialogs/HelpPropertySheet.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Expressions/SearchPanelHost.h"

#include <QtTest/QTest>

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
        // Below the last row the editor shows none of its boxes.
        QWidget *target = ctrl;
        QPoint at(ctrl->width() - 4, ctrl->height() - 4);
        if (c.onBox) {
            target = ctrl->fieldBox(0);
            at = target->rect().center();
        } else {
            ASSERT_EQ(ctrl->childAt(at), nullptr) << c.what;
        }
        QTest::mouseClick(target, Qt::RightButton, {}, at);
        ASSERT_EQ(host.shownAt.size(), c.shown ? 1u : 0u) << c.what;
        if (c.shown) {
            EXPECT_EQ(host.shownAt[0], target->mapToGlobal(at)) << c.what;
        }
    }
}

} // namespace kvx::test::ExpressionCtrlHostTest

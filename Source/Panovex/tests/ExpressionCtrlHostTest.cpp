// The criteria editor's help id over a generated chart: the option sheet's whose page holds
// it, the dialog's that holds it, none in any other host.

#include "CriteriaTestChart.h"
#include "Panovex/Dialogs/ExtPropertyPage.h"
#include "Panovex/Dialogs/HelpDlg.h"
#include "Panovex/Dialogs/HelpPropertySheet.h"
#include "Panovex/Expressions/ExpressionCtrl.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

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

} // namespace kvx::test::ExpressionCtrlHostTest

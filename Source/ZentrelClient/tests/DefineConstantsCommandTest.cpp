// Define Constants of the chart window: offered with a document, it opens the constants dialog
// on the view's own constants editor; a constant added, renamed and confirmed is one undo step
// "Constants", and one undo takes it away again.

#include "Common/TestSupport/RecordingPrompter.h"
#include "DesignedViewFixture.h"
#include "Panovex/Expressions/DefineConstantDlg.h"
#include "Panovex/Expressions/DefineConstantTbl.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XChConstant.h"
#include "UndoStepsSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::DefineConstantsCommandTest {

class DefineConstantsCommand : public CDesignedViewTest<10>
{
protected:
    bool Has(const QString &name)
    {
        XVariant value;
        XPtr<XChConstant> constant; // the project hands out a counted reference
        return org.project->FindConstant(name, value, constant.rawAddress()) && constant;
    }
};

TEST_F(DefineConstantsCommand, ANewConstantConfirmedIsOneUndoStep)
{
    nmZTUI::Commands::CCmdUIState state(nmCommand::kDefineConstants);
    ASSERT_TRUE(view->ViewCommands().OnUpdateCommand(state));
    ASSERT_TRUE(state.m_bEnabled);

    zt::test::RecordingPrompter prompter;
    const long steps = org.UndoCount();
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CDefineConstantDlg &>(shown);
        CDefineConstantTbl &table = *dialog.Table();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
        const int row = static_cast<int>(table.Rows().size()) - 1;
        const QModelIndex name = table.Model().index(row, CDefineConstantTbl::colName);
        table.setCurrentIndex(name);
        table.edit(name);
        auto *line = qobject_cast<QLineEdit *>(table.indexWidget(name));
        ASSERT_NE(line, nullptr);
        line->clear();
        QTest::keyClicks(line, QStringLiteral("Budget"));
        QTest::keyClick(line, Qt::Key_Return);
        QTest::qWait(20);
        dialog.OnOK();
    });
    ASSERT_TRUE(view->ViewCommands().OnCommand(nmCommand::kDefineConstants));
    ASSERT_EQ(prompter.ModalRuns(), 1);
    EXPECT_TRUE(prompter.Prompts().empty());
    EXPECT_TRUE(Has(QStringLiteral("Budget")));
    EXPECT_FALSE(Has(QStringLiteral("UnnamedConstant")));
    EXPECT_EQ(org.UndoCount(), steps + 1) << "every row applied in one step";
    EXPECT_EQ(undoNames(org.project).front(), QStringLiteral("Constants"));
    org.project->UndoRedo(-1);
    EXPECT_FALSE(Has(QStringLiteral("Budget"))) << "one undo takes the constant away";
}

TEST_F(DefineConstantsCommand, CancelChangesNothing)
{
    zt::test::RecordingPrompter prompter;
    const long steps = org.UndoCount();
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CDefineConstantDlg &>(shown);
        QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
        dialog.reject();
    });
    ASSERT_TRUE(view->ViewCommands().OnCommand(nmCommand::kDefineConstants));
    EXPECT_EQ(org.UndoCount(), steps);
    EXPECT_FALSE(Has(QStringLiteral("UnnamedConstant")));
}

} // namespace kvx::test::DefineConstantsCommandTest

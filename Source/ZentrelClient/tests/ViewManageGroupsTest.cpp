// The Review tab's Manage of the chart's groups on a document of two designed charts in a
// child frame: a group added in the group options sheet from the manage dialog is written at
// once in a step "Change groups"; closing the dialog makes the chart show the group left
// selected, in one more step; each Undo takes one of the two back.

#include "ChartFrameTestSupport.h"
#include "ChartOpsTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Lists/ListRecords.h"
#include "Panovex/Lists/ExtListCtrl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Groups/GroupExprPg.h"
#include "Widgora/Manage/ManageDialog.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace kvx::test::ViewManageGroupsTest {

using zt::test::RecordingPrompter;

class ViewManageGroups : public CChartFrameFixture
{
protected:
    CZentrelView *View() const
    {
        return dynamic_cast<CZentrelView *>(frame->TabWnd()->PageView(0));
    }
    CProject &Project() const { return *dynamic_cast<CProject *>(document->GetProject()); }
    long UndoCount() const
    {
        XPtr<XIterator> steps;
        Project().GetUndoSteps(&steps);
        return steps ? steps->Count() : 0;
    }
    QStringList GroupNames() const
    {
        QStringList names;
        XPtr<XIterator> groups;
        Project().GetExpGroups(&groups);
        groups->Reset();
        XPtr<XObj> next;
        while (groups->Next(next)) {
            XVariant name;
            dynamic_cast<XDataUnknown *>(next.Get())->GetValue(name);
            names << name.GetText();
        }
        return names;
    }
    QString ShownGroup() const
    {
        XPtr<XObj> shown;
        View()->GetXChart()->GetOwnGroupExpr(&shown);
        auto *data = shown ? dynamic_cast<XDataUnknown *>(shown.Get()) : nullptr;
        XVariant name;
        return data && data->GetValue(name) ? name.GetText() : QString();
    }
};

TEST_F(ViewManageGroups, AGroupAddedIsOneStepAndShownWhenTheDialogClosesInAnother)
{
    ASSERT_NE(View(), nullptr);
    const QStringList before = GroupNames();
    const long steps = UndoCount();
    RecordingPrompter prompter;
    int runs = 0;
    QString manageTitle;
    prompter.OnModal([&](QDialog &dialog) {
        ++runs;
        if (auto *sheet = dynamic_cast<CGroupDialog *>(&dialog)) {
            sheet->ExpressionPage()->NameEdit()->setText(QStringLiteral("Sales"));
            CExpressionCtrl *editor = sheet->ExpressionPage()->Editor();
            editor->manualButton()->click();
            editor->manualText()->setText(QStringLiteral("[Department] = \"Sales\""));
            sheet->accept();
            return;
        }
        auto *manage = dynamic_cast<CManageDialog *>(&dialog);
        ASSERT_NE(manage, nullptr);
        manageTitle = manage->windowTitle();
        manage->Button(CManageDialog::kAddId)->click();
        EXPECT_EQ(UndoCount(), steps + 1) << "written at once";
        EXPECT_EQ(manage->Selected(), manage->List()->GetItemCount() - 1);
        manage->Button(CManageDialog::kCloseId)->click();
    });
    ASSERT_TRUE(View()->ViewCommands().OnCommand(nmCommand::kManageGroups));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(manageTitle, QStringLiteral("Manage Groups"));
    QStringList after = before;
    after << QStringLiteral("Sales");
    EXPECT_EQ(GroupNames(), after);
    EXPECT_EQ(ShownGroup(), QStringLiteral("Sales")) << "the group left selected is shown";
    EXPECT_EQ(UndoCount(), steps + 2);
    EXPECT_EQ(NewestUndoText(Project()), QStringLiteral("Change groups"));

    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(GroupNames(), after);
    EXPECT_NE(ShownGroup(), QStringLiteral("Sales"));
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(GroupNames(), before);
}

TEST_F(ViewManageGroups, OpenedAndClosedWithoutAChangeItAddsNoStep)
{
    ASSERT_NE(View(), nullptr);
    // A group of the chart's, so that the list has an entry to select.
    RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &dialog) {
        if (auto *sheet = dynamic_cast<CGroupDialog *>(&dialog)) {
            sheet->accept();
            return;
        }
        auto *manage = dynamic_cast<CManageDialog *>(&dialog);
        ASSERT_NE(manage, nullptr);
        manage->Button(CManageDialog::kAddId)->click();
        manage->Button(CManageDialog::kCloseId)->click();
    });
    ASSERT_TRUE(View()->ViewCommands().OnCommand(nmCommand::kManageGroups));
    const long steps = UndoCount();
    const QStringList groups = GroupNames();
    const QString shown = ShownGroup();
    prompter.OnModal([&](QDialog &dialog) {
        auto *manage = dynamic_cast<CManageDialog *>(&dialog);
        ASSERT_NE(manage, nullptr);
        manage->Button(CManageDialog::kCloseId)->click();
    });
    ASSERT_TRUE(View()->ViewCommands().OnCommand(nmCommand::kManageGroups));
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(GroupNames(), groups);
    EXPECT_EQ(ShownGroup(), shown);
}


TEST_F(ViewManageGroups, LeftWithEscapeTheListIsStillSavedAndTheGroupLeftSelectedShown)
{
    ASSERT_NE(View(), nullptr);
    // Two groups of the chart's, the second shown.
    RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &dialog) {
        if (auto *sheet = dynamic_cast<CGroupDialog *>(&dialog)) {
            sheet->accept();
            return;
        }
        auto *manage = dynamic_cast<CManageDialog *>(&dialog);
        ASSERT_NE(manage, nullptr);
        manage->Button(CManageDialog::kAddId)->click();
        manage->Button(CManageDialog::kAddId)->click();
        manage->Button(CManageDialog::kCloseId)->click();
    });
    ASSERT_TRUE(View()->ViewCommands().OnCommand(nmCommand::kManageGroups));
    const QStringList groups = GroupNames();
    ASSERT_GE(groups.size(), 2);
    ASSERT_EQ(ShownGroup(), groups.back());
    const long steps = UndoCount();
    // The first group of the list selected, then Escape: the dialog's Cancel.
    QString chosen;
    prompter.OnModal([&](QDialog &dialog) {
        auto *manage = dynamic_cast<CManageDialog *>(&dialog);
        ASSERT_NE(manage, nullptr);
        manage->List()->clearSelection();
        manage->List()->SetItemState(0, nsListView::kStateSelected, nsListView::kStateSelected);
        chosen = manage->List()->GetItemText(0, 0);
        manage->reject();
    });
    ASSERT_TRUE(View()->ViewCommands().OnCommand(nmCommand::kManageGroups));
    ASSERT_NE(chosen, groups.back()) << "another group than the one shown";
    EXPECT_EQ(ShownGroup(), chosen) << "saved although the dialog was cancelled";
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(Project()), QStringLiteral("Change groups"));
}

} // namespace kvx::test::ViewManageGroupsTest

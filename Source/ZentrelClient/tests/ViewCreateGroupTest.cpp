// The chart window's Create Group on a document of two designed charts in a child frame: the
// proposed name, the group dialog's refusals, and a group created from the dialog written into
// the project and shown by the chart in one step "Change groups" that one Undo takes back.

#include "ChartFrameTestSupport.h"
#include "ChartOpsTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/EditCopies/XGroup.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/ViewGroupTexts.h"
#include "ZentrelClient/View/GroupPropsDialog.h"
#include "ZentrelClient/View/ViewCreateGroupCommand.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::ViewCreateGroupTest {

using zt::test::RecordingPrompter;

/// The marks of a chart's group view on its boxes: in the group, and left out of the view.
constexpr std::uint32_t kMutedMark = 0x20;
constexpr std::uint32_t kLeftOutMark = 0x10;

class ViewCreateGroup : public CChartFrameFixture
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
    std::vector<QString> GroupNames() const
    {
        std::vector<QString> names;
        XPtr<XIterator> groups;
        Project().GetExpGroups(&groups);
        groups->Reset();
        XPtr<XObj> next;
        while (groups->Next(next)) {
            XVariant name;
            dynamic_cast<XDataUnknown *>(next.Get())->GetValue(name);
            names.push_back(name.GetText());
        }
        return names;
    }
    /// The group the first page's chart shows; null for none.
    XPtr<XObj> ShownGroup() const
    {
        XPtr<XObj> shown;
        View()->GetXChart()->GetOwnGroupExpr(&shown);
        return shown;
    }
    /// Makes a group named `name` as the engine does, outside the command.
    void EngineGroup(const QString &name)
    {
        XPtr<XGroup> group(new XGroup);
        group->SetName(name);
        ASSERT_EQ(group->Save(&Project()), XGroup::ESaveResult::Written);
    }
    /// Runs Create Group with the dialog filled by `fill` (null: Cancel); every further dialog
    /// run is cancelled.
    void Create(RecordingPrompter &prompter, std::function<void(CGroupPropsDialog &)> fill)
    {
        prompter.OnModal([fill](QDialog &dialog) {
            auto *group = dynamic_cast<CGroupPropsDialog *>(&dialog);
            ASSERT_NE(group, nullptr);
            if (!fill) {
                dialog.reject();
                return;
            }
            fill(*group);
            if (dialog.isVisible() || dialog.result() != QDialog::Accepted)
                dialog.reject(); // a refusal keeps it open: the test leaves
        });
        ASSERT_TRUE(View()->ViewCommands().OnCommand(nmCommand::kCreateGroup));
    }
};

TEST_F(ViewCreateGroup, TheProposedNameCountsTheBaseInAnyCaseFollowedByDigitsOnly)
{
    EXPECT_EQ(CViewCreateGroupCommand::NewGroupName(&Project()), QStringLiteral("Group1"));
    EngineGroup(QStringLiteral("Group1"));
    EngineGroup(QStringLiteral("group2"));
    EngineGroup(QStringLiteral("Group 3"));
    EXPECT_EQ(CViewCreateGroupCommand::NewGroupName(&Project()), QStringLiteral("Group3"));
}

TEST_F(ViewCreateGroup, AGroupFromTheDialogIsWrittenAndShownInOneStepThatUndoTakesBack)
{
    ASSERT_NE(View(), nullptr);
    nmZTUI::Commands::CCmdUIState state;
    state.m_nID = nmCommand::kCreateGroup;
    View()->ViewCommands().OnUpdateCommand(state);
    ASSERT_TRUE(state.m_bEnabled);
    const std::vector<QString> before = GroupNames();
    const XPtr<XObj> shownBefore = ShownGroup();
    const long steps = UndoCount();

    RecordingPrompter prompter;
    QString proposed;
    Create(prompter, [&](CGroupPropsDialog &dialog) {
        proposed = dialog.NameEdit()->text();
        dialog.ConditionEdit()->setText(QStringLiteral("[Department] = \"Sales\""));
        dialog.OutsideChoice()->setCurrentIndex(1);
        dialog.accept();
    });
    EXPECT_EQ(proposed, QStringLiteral("Group1"));
    EXPECT_TRUE(prompter.Prompts().empty());
    ASSERT_EQ(UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(Project()), QStringLiteral("Change groups"));
    std::vector<QString> after = before;
    after.push_back(QStringLiteral("Group1"));
    EXPECT_EQ(GroupNames(), after);
    const XPtr<XObj> shown = ShownGroup();
    ASSERT_TRUE(shown);
    XPtr<XChExpGroup> made{shown.Get()};
    ASSERT_TRUE(made);
    const XPtr<XGroup> read = XGroup::Load(made.Get());
    EXPECT_EQ(read->Name(), QStringLiteral("Group1"));
    EXPECT_EQ(read->m_groupValue & egOutsideMask, egHideOutside);
    EXPECT_EQ(read->m_groupFlag, 1);
    ASSERT_TRUE(read->m_expression);
    EXPECT_FALSE(read->m_expression->IsEmpty());

    // The chart's boxes carry the group's marks: its own boxes none, the others left out
    // (the boxes outside are hidden).
    int grouped = 0, leftOut = 0;
    auto *own = dynamic_cast<CChart *>(static_cast<XObj *>(View()->GetXChart()));
    ASSERT_NE(own, nullptr);
    CChartTree::ForEachBox(
        own->MainRootBox(),
        [&](CPosition &box) {
            grouped += box.IsRecordBox() && !(box.GetFlags(false) & (kMutedMark | kLeftOutMark));
            leftOut += (box.GetFlags(false) & kLeftOutMark) ? 1 : 0;
        },
        false, false);
    EXPECT_GT(grouped, 0);
    EXPECT_GT(leftOut, 0);

    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(GroupNames(), before);
    EXPECT_EQ(ShownGroup().Get(), shownBefore.Get());
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(ViewCreateGroup, TheDialogRefusesAnEmptyOrTakenNameAndAnUnreadableCondition)
{
    EngineGroup(QStringLiteral("Sales"));
    const std::vector<QString> before = GroupNames();
    const long steps = UndoCount();
    struct Row
    {
        const char *what;
        QString name;
        QString condition;
        QString message;
    };
    const Row rows[] = {
        {"an empty name", QStringLiteral("  "), QString(),
         viewGroupString(nmViewGroupText::kEnterName)},
        {"another group's name", QStringLiteral("Sales"), QString(),
         viewGroupString(nmViewGroupText::kNameTaken).arg(QStringLiteral("Sales"))},
        {"an unreadable condition", QStringLiteral("Fresh"), QStringLiteral("[Department] = ("),
         QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        RecordingPrompter prompter;
        Create(prompter, [&](CGroupPropsDialog &dialog) {
            dialog.NameEdit()->setText(row.name);
            dialog.ConditionEdit()->setText(row.condition);
            dialog.accept();
        });
        ASSERT_EQ(prompter.Prompts().size(), 1u);
        if (!row.message.isEmpty()) {
            EXPECT_EQ(prompter.Prompts()[0].text, row.message);
        }
        EXPECT_EQ(prompter.Prompts()[0].icon, zt::platform::MB_ICONERROR);
        EXPECT_EQ(GroupNames(), before) << "nothing made";
        EXPECT_EQ(UndoCount(), steps);
    }
    RecordingPrompter cancelled;
    Create(cancelled, nullptr);
    EXPECT_EQ(GroupNames(), before);
    EXPECT_EQ(UndoCount(), steps);
}

} // namespace kvx::test::ViewCreateGroupTest

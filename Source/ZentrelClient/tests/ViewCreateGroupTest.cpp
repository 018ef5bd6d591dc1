// The chart window's Create Group on a document of two designed charts in a child frame: the
// proposed name, the refusals of a name with the sheet shown again as it was left, a condition
// that does not read keeping the sheet open, and a group created from the group options sheet
// written into the project and shown by the chart in one step "Change groups" that one Undo
// takes back; with "View Group" cleared the group is made but not shown.

#include "ChartFrameTestSupport.h"
#include "ChartOpsTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Platform/Registry/AppProfile.h"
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
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Groups/GroupDispOptsDlg.h"
#include "Widgora/Groups/GroupExprPg.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/ViewGroupTexts.h"
#include "ZentrelClient/View/ViewCreateGroupCommand.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
    /// Runs Create Group with each showing of the sheet driven by the next of `runs` (which
    /// ends it); every further showing is cancelled.
    void Create(RecordingPrompter &prompter, std::vector<std::function<void(CGroupDialog &)>> runs)
    {
        auto next = std::make_shared<std::size_t>(0);
        prompter.OnModal([runs, next](QDialog &dialog) {
            auto *sheet = dynamic_cast<CGroupDialog *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            if (*next >= runs.size()) {
                dialog.reject();
                return;
            }
            runs[(*next)++](*sheet);
            if (dialog.isVisible())
                dialog.reject(); // a refusal keeps it open: the test leaves
        });
        ASSERT_TRUE(View()->ViewCommands().OnCommand(nmCommand::kCreateGroup));
    }
    /// Types `condition` as the editor's text form.
    static void TypeCondition(CGroupDialog &sheet, const QString &condition)
    {
        CExpressionCtrl *editor = sheet.ExpressionPage()->Editor();
        ASSERT_NE(editor, nullptr);
        editor->manualButton()->click();
        editor->manualText()->setText(condition);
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
    QString title;
    bool viewGroupShown = false;
    Create(prompter, {[&](CGroupDialog &sheet) {
               title = sheet.windowTitle();
               proposed = sheet.ExpressionPage()->NameEdit()->text();
               viewGroupShown = sheet.ExpressionPage()->ViewGroupCheck()->isVisibleTo(&sheet) &&
                                sheet.ExpressionPage()->ViewGroupCheck()->isChecked();
               TypeCondition(sheet, QStringLiteral("[Department] = \"Sales\""));
               ASSERT_TRUE(sheet.SetActivePage(1));
               sheet.DisplayPage()->Button(CGroupDispOptsDlg::kHideBoxesId)->click();
               sheet.accept();
           }});
    EXPECT_EQ(title, QStringLiteral("Manage Groups Properties"));
    EXPECT_TRUE(viewGroupShown) << "the chart window's command offers View Group, checked";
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

TEST_F(ViewCreateGroup, AnEmptyOrTakenNameIsSaidAndTheSheetShownAgainAsItWasLeft)
{
    EngineGroup(QStringLiteral("Sales"));
    const std::vector<QString> before = GroupNames();
    const long steps = UndoCount();
    struct Row
    {
        const char *what;
        QString name;
        QString message;
    };
    const Row rows[] = {
        {"an empty name", QStringLiteral("  "), viewGroupString(nmViewGroupText::kEnterName)},
        {"another group's name", QStringLiteral("Sales"),
         viewGroupString(nmViewGroupText::kNameTaken).arg(QStringLiteral("Sales"))},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        RecordingPrompter prompter;
        QString nameAgain, conditionAgain;
        Create(prompter, {[&](CGroupDialog &sheet) {
                              sheet.ExpressionPage()->NameEdit()->setText(row.name);
                              TypeCondition(sheet, QStringLiteral("[Department] = \"Sales\""));
                              sheet.accept();
                          },
                          [&](CGroupDialog &sheet) {
                              nameAgain = sheet.ExpressionPage()->NameEdit()->text();
                              conditionAgain = sheet.Group()->m_expression
                                                   ? sheet.Group()->m_expression->Stringize()
                                                   : QString();
                              sheet.reject();
                          }});
        EXPECT_EQ(prompter.ModalRuns(), 2) << "shown again after the message";
        ASSERT_EQ(prompter.Prompts().size(), 1u);
        EXPECT_EQ(prompter.Prompts()[0].text, row.message);
        EXPECT_EQ(prompter.Prompts()[0].icon, zt::platform::MB_ICONERROR);
        EXPECT_EQ(nameAgain, row.name) << "the name entered is kept";
        EXPECT_TRUE(conditionAgain.contains(QStringLiteral("Sales"))) << "so is the condition";
        EXPECT_EQ(GroupNames(), before) << "nothing made";
        EXPECT_EQ(UndoCount(), steps);
    }
    RecordingPrompter cancelled;
    Create(cancelled, {});
    EXPECT_EQ(GroupNames(), before);
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(ViewCreateGroup, AConditionThatDoesNotReadKeepsTheSheetOpenAndMakesNothing)
{
    const std::vector<QString> before = GroupNames();
    const long steps = UndoCount();
    RecordingPrompter prompter;
    bool stillOpen = false;
    Create(prompter, {[&](CGroupDialog &sheet) {
        TypeCondition(sheet, QStringLiteral("[Department] = ("));
        sheet.accept();
        stillOpen = sheet.isVisible();
    }});
    EXPECT_TRUE(stillOpen);
    EXPECT_GE(prompter.Prompts().size(), 1u) << "the editor says why";
    EXPECT_EQ(GroupNames(), before);
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(ViewCreateGroup, WithViewGroupClearedTheGroupIsMadeButNotShown)
{
    // A profile of this test's own, as the program sets one at its start.
    struct SProfile
    {
        SProfile()
        {
            zt::platform::setProfileRegistryKey(QStringLiteral("ZentrelTests"),
                                                QStringLiteral("ViewCreateGroup"));
            zt::platform::deleteProfileSection(QStringLiteral("GroupsDialog"));
        }
        ~SProfile()
        {
            zt::platform::deleteProfileSection(QStringLiteral("GroupsDialog"));
            zt::platform::setProfileRegistryKey({}, {});
        }
    } profile;
    const XPtr<XObj> shownBefore = ShownGroup();
    const long steps = UndoCount();
    RecordingPrompter prompter;
    Create(prompter, {[&](CGroupDialog &sheet) {
        sheet.ExpressionPage()->ViewGroupCheck()->setChecked(false);
        sheet.accept();
    }});
    EXPECT_EQ(UndoCount(), steps + 1);
    const std::vector<QString> names = GroupNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), QStringLiteral("Group1"));
    EXPECT_EQ(ShownGroup().Get(), shownBefore.Get());

    // The next sheet opens with View Group as OK left it; Cancel keeps what was kept.
    const auto viewGroupOnOpening = [this](bool ok) {
        bool checked = true;
        RecordingPrompter again;
        Create(again, {[&](CGroupDialog &sheet) {
                   checked = sheet.ExpressionPage()->ViewGroupCheck()->isChecked();
                   sheet.ExpressionPage()->ViewGroupCheck()->setChecked(true);
                   if (ok)
                       sheet.accept();
                   else
                       sheet.reject();
               }});
        return checked;
    };
    EXPECT_FALSE(viewGroupOnOpening(false)) << "cleared by the last OK";
    EXPECT_FALSE(viewGroupOnOpening(true)) << "Cancel kept the cleared check";
    EXPECT_TRUE(viewGroupOnOpening(true)) << "checked by the last OK";
    EXPECT_EQ(zt::platform::getProfileInt(QStringLiteral("GroupsDialog"),
                                          QStringLiteral("ViewGroup"), -1),
              1);
}

} // namespace kvx::test::ViewCreateGroupTest

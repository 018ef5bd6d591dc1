// The chart window's Edit Group on a document of two designed charts in a child frame: the
// command is offered only while the chart shows a group; the group options sheet opens over
// the shown group titled "Edit Group"; a name that is empty or another group's is said and
// the sheet shown again, Cancel then changing nothing; a fit name renames the group in one
// step "Edit group" that one Undo takes back. The groups are made through Create Group.

#include "ChartFrameTestSupport.h"
#include "ChartOpsTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Groups/GroupExprPg.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/ViewGroupTexts.h"
#include "ZentrelClient/View/ViewShowGroupCommand.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kvx::test::ViewEditGroupTest {

using zt::test::RecordingPrompter;

class ViewEditGroup : public CChartFrameFixture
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
    /// The name of the group the first page's chart shows; empty for none.
    QString ShownName() const
    {
        XPtr<XObj> shown;
        View()->GetXChart()->GetOwnGroupExpr(&shown);
        XVariant name;
        auto *data = dynamic_cast<XDataUnknown *>(shown.Get());
        return data && data->GetValue(name) ? name.GetText() : QString();
    }
    bool Offered(unsigned id) const
    {
        nmZTUI::Commands::CCmdUIState state;
        state.m_nID = id;
        View()->ViewCommands().OnUpdateCommand(state);
        return state.m_bEnabled;
    }
    /// Runs `command` with each showing of the sheet driven by the next of `runs`; every
    /// further showing is cancelled.
    static void Drive(RecordingPrompter &prompter,
                      std::vector<std::function<void(CGroupDialog &)>> runs)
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
                dialog.reject();
        });
    }
    /// Creates a group named `name` through Create Group, shown or not.
    void CreateGroup(const QString &name, bool shown)
    {
        RecordingPrompter prompter;
        Drive(prompter, {[name, shown](CGroupDialog &sheet) {
                  sheet.ExpressionPage()->NameEdit()->setText(name);
                  sheet.ExpressionPage()->ViewGroupCheck()->setChecked(shown);
                  sheet.accept();
              }});
        ASSERT_TRUE(View()->ViewCommands().OnCommand(nmCommand::kCreateGroup));
        ASSERT_TRUE(prompter.Prompts().empty());
    }
};

TEST_F(ViewEditGroup, OfferedOnlyWhileTheChartShowsAGroup)
{
    ASSERT_NE(View(), nullptr);
    EXPECT_FALSE(Offered(nmCommand::kEditGroup)) << "no group shown";
    CreateGroup(QStringLiteral("Finance"), false);
    EXPECT_FALSE(Offered(nmCommand::kEditGroup)) << "a group made but not shown";
    CreateGroup(QStringLiteral("Sales"), true);
    EXPECT_TRUE(Offered(nmCommand::kEditGroup));
    EXPECT_EQ(ShownName(), QStringLiteral("Sales"));
}

TEST_F(ViewEditGroup, TheOlderEditAndDeleteGroupIdsAreAlwaysGreyedAndDoNothing)
{
    ASSERT_NE(View(), nullptr);
    const unsigned greyed[] = {nmCommand::kEditGroupGreyed, nmCommand::kDeleteGroupGreyed};
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "a group shown" : "no group shown");
        if (shown)
            CreateGroup(QStringLiteral("Sales"), true);
        for (const unsigned id : greyed) {
            SCOPED_TRACE(id);
            EXPECT_FALSE(Offered(id));
            RecordingPrompter prompter;
            const long steps = UndoCount();
            EXPECT_TRUE(View()->ViewCommands().OnCommand(id)) << "the view's table holds it";
            EXPECT_EQ(UndoCount(), steps) << "no step";
            EXPECT_TRUE(prompter.Prompts().empty()) << "no dialog, no message";
            EXPECT_EQ(ShownName(), shown ? QStringLiteral("Sales") : QString());
        }
    }
}

TEST_F(ViewEditGroup, ARefusedNameIsSaidAndTheSheetShownAgainAFitNameIsOneStep)
{
    ASSERT_NE(View(), nullptr);
    CreateGroup(QStringLiteral("Finance"), false);
    CreateGroup(QStringLiteral("Sales"), true);
    const std::vector<QString> before = GroupNames();
    const long steps = UndoCount();
    struct Row
    {
        const char *what;
        QString name;
        QString message; ///< empty: taken
    };
    const Row rows[] = {
        {"another group's name", QStringLiteral("Finance"),
         viewGroupString(nmViewGroupText::kNameTaken).arg(QStringLiteral("Finance"))},
        {"a name of spaces", QStringLiteral("   "), viewGroupString(nmViewGroupText::kEnterName)},
        {"the same name again", QStringLiteral("Sales"), QString()},
        {"a new name", QStringLiteral("Sales team"), QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        RecordingPrompter prompter;
        QString title, shownName, nameAgain;
        const long stepsBefore = UndoCount();
        Drive(prompter, {[&](CGroupDialog &sheet) {
                             title = sheet.windowTitle();
                             shownName = sheet.ExpressionPage()->NameEdit()->text();
                             sheet.ExpressionPage()->NameEdit()->setText(row.name);
                             sheet.accept();
                         },
                         [&](CGroupDialog &sheet) {
                             nameAgain = sheet.ExpressionPage()->NameEdit()->text();
                             sheet.reject();
                         }});
        const QString nameBefore = ShownName();
        ASSERT_TRUE(View()->ViewCommands().OnCommand(nmCommand::kEditGroup));
        EXPECT_EQ(title, QStringLiteral("Edit Group"));
        EXPECT_EQ(shownName, nameBefore) << "the sheet shows the shown group";
        if (!row.message.isEmpty()) {
            EXPECT_EQ(prompter.ModalRuns(), 2) << "shown again after the message";
            ASSERT_EQ(prompter.Prompts().size(), 1u);
            EXPECT_EQ(prompter.Prompts()[0].text, row.message);
            EXPECT_EQ(prompter.Prompts()[0].icon, zt::platform::MB_ICONERROR);
            EXPECT_EQ(nameAgain, row.name) << "the name entered is kept";
            EXPECT_EQ(UndoCount(), stepsBefore) << "cancelled then: nothing written";
            EXPECT_EQ(ShownName(), nameBefore);
        } else {
            EXPECT_EQ(prompter.ModalRuns(), 1);
            EXPECT_TRUE(prompter.Prompts().empty());
            EXPECT_EQ(ShownName(), row.name);
        }
    }
    std::vector<QString> after = before;
    for (QString &name : after)
        if (name == QStringLiteral("Sales"))
            name = QStringLiteral("Sales team");
    EXPECT_EQ(GroupNames(), after);
    EXPECT_GT(UndoCount(), steps);
    EXPECT_EQ(NewestUndoText(Project()), QStringLiteral("Edit group"));
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(ShownName(), QStringLiteral("Sales")) << "one Undo gives the old name back";
}

TEST_F(ViewEditGroup, CancelChangesNothing)
{
    ASSERT_NE(View(), nullptr);
    CreateGroup(QStringLiteral("Sales"), true);
    const long steps = UndoCount();
    RecordingPrompter prompter;
    Drive(prompter, {[](CGroupDialog &sheet) {
              sheet.ExpressionPage()->NameEdit()->setText(QStringLiteral("Other"));
              sheet.reject();
          }});
    ASSERT_TRUE(View()->ViewCommands().OnCommand(nmCommand::kEditGroup));
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(ShownName(), QStringLiteral("Sales"));
}

/// Current Group (the Review tab's Groups field) on the same chart: a group picked becomes the
/// shown one in one step "Change groups" that one Undo takes back; the group already shown, an
/// identifier the project does not have, or the group of every box while none is shown make no
/// step.
TEST_F(ViewEditGroup, APickedGroupIsShownInOneStepAndTheShownOneMakesNone)
{
    ASSERT_NE(View(), nullptr);
    CreateGroup(QStringLiteral("Finance"), false);
    CreateGroup(QStringLiteral("Sales"), false);
    EXPECT_TRUE(ShownName().isEmpty());
    std::map<QString, long> ids;
    XPtr<XIterator> groups;
    Project().GetExpGroups(&groups);
    groups->Reset();
    for (XPtr<XObj> next; groups->Next(next);) {
        auto *group = dynamic_cast<XDataUnknown *>(next.Get());
        XVariant name;
        ASSERT_TRUE(group && group->GetValue(name));
        ids[name.GetText()] = group->GetId();
    }
    ASSERT_TRUE(ids.count(QStringLiteral("Finance")) && ids.count(QStringLiteral("Sales")));

    struct Row
    {
        const char *what;
        long id;
        bool stepped;
        QString shownAfter;
    };
    const Row rows[] = {
        {"the group of every box while none is shown", 0, false, QString()},
        {"a group the project does not have", 999999, false, QString()},
        {"Finance", ids[QStringLiteral("Finance")], true, QStringLiteral("Finance")},
        {"Finance again", ids[QStringLiteral("Finance")], false, QStringLiteral("Finance")},
        {"Sales", ids[QStringLiteral("Sales")], true, QStringLiteral("Sales")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const long before = UndoCount();
        EXPECT_EQ(CViewShowGroupCommand::Run(*View(), int(row.id)), row.stepped);
        EXPECT_EQ(UndoCount(), before + (row.stepped ? 1 : 0));
        EXPECT_EQ(ShownName(), row.shownAfter);
        if (row.stepped) {
            EXPECT_EQ(NewestUndoText(Project()), QStringLiteral("Change groups"));
        }
    }
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(ShownName(), QStringLiteral("Finance")) << "one Undo shows the group before";
}

} // namespace kvx::test::ViewEditGroupTest

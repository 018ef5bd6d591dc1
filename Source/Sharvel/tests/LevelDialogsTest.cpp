// The chart view's level and group choices: the levels dialog ticks the caller's levels and
// gives back the ones ticked at OK (none empties both lists), the level dialog clamps the
// current level into the levels offered and answers -1 without a choice, the group dialog
// lists the project's expression groups (made by the project's own steps), falls back to the
// first group for an unknown id and keeps the id given when there is no group; the help
// topics follow the application's host kind.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Project/Project.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/tests/RecordingHelpService.h"
#include "Sharvel/Dialogs/SelectGroupDlg.h"
#include "Sharvel/Dialogs/SelectLevelsDlg.h"
#include "Sharvel/Dialogs/ShowLevelDlg.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <vector>

namespace kvx::test::LevelDialogsTest {

/// An application object of the host kind given (3 the reader's).
class CHostApp final : public CChartAppImpl
{
public:
    explicit CHostApp(int hostKind)
        : m_hostKind(hostKind)
    {}
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    int GetHostKind() const override { return m_hostKind; }

private:
    int m_hostKind;
};

QStringList textsOf(const QListWidget &list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

QStringList textsOf(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

void clickOk(QDialog &dialog)
{
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return;
    }
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("1"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

TEST(SelectLevelsDialog, TicksTheCallersLevelsAndOkWithNoneTickedEmptiesBoth)
{
    CHostApp app(0);
    zt::test::RecordingPrompter prompter;
    std::vector<long> levels{2, 7};
    CSelectLevelsDlg dialog(4, levels);
    prompter.OnModal([&](QDialog &) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Levels"));
        EXPECT_EQ(textsOf(*dialog.CheckList()),
                  (QStringList{"Level 1", "Level 2", "Level 3", "Level 4"}));
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(dialog.GetCheck(row), row == 1) << "row " << row;
        QTest::mouseClick(dialog.Control(CCheckListDialog::kClearAllButton), Qt::LeftButton);
        clickOk(dialog);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(levels.empty());
    EXPECT_TRUE(dialog.GetLevels().empty());
}

TEST(SelectLevelsDialog, OkGivesTheTickedLevelsTopToBottomAndCancelKeepsTheCallers)
{
    CHostApp app(0);
    zt::test::RecordingPrompter prompter;
    std::vector<long> levels{0, -1, 3};
    CSelectLevelsDlg dialog(5, levels);
    prompter.OnModal([&](QDialog &) {
        EXPECT_EQ(dialog.GetCheck(2), true);
        EXPECT_EQ(dialog.GetCheck(0), false) << "level 0 is never ticked";
        dialog.CheckList()->setFocus();
        dialog.CheckList()->setCurrentRow(4);
        QTest::keyClick(dialog.CheckList(), Qt::Key_Space);
        dialog.CheckList()->setCurrentRow(0);
        QTest::keyClick(dialog.CheckList(), Qt::Key_Space);
        clickOk(dialog);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(levels, (std::vector<long>{1, 3, 5}));
    EXPECT_EQ(dialog.GetLevels(), (std::vector<int>{1, 3, 5}));

    std::vector<long> kept{2};
    CSelectLevelsDlg cancelled(3, kept);
    prompter.OnModal([&](QDialog &shown) {
        QTest::mouseClick(cancelled.Control(CCheckListDialog::kCheckAllButton), Qt::LeftButton);
        shown.reject();
    });
    EXPECT_EQ(cancelled.DoModal(), 2);
    EXPECT_EQ(kept, std::vector<long>{2});
    EXPECT_TRUE(cancelled.GetLevels().empty());
}

TEST(LevelDialogsHelp, TheTopicsFollowTheHostKind)
{
    struct Row
    {
        int hostKind;
        const char *levelsTopic;
    };
    for (const Row &row : {Row{3, "topic 64"}, Row{0, "topic 188"}, Row{2, "topic 188"}}) {
        CHostApp app(row.hostKind);
        zt::test::RecordingPrompter prompter;
        CRecordingHelpService help;
        std::vector<long> levels;
        CSelectLevelsDlg levelsDialog(2, levels);
        CShowLevelDlg showDialog(QStringLiteral("Show Levels"), 3, 1);
        prompter.OnModal([&](QDialog &shown) {
            QTest::keyClick(shown.focusWidget() ? shown.focusWidget() : &shown, Qt::Key_F1);
            shown.reject();
        });
        levelsDialog.DoModal();
        showDialog.DoModal();
        EXPECT_EQ(help.asked, (std::vector<std::string>{row.levelsTopic, "topic 195"}))
            << "host kind " << row.hostKind;
    }
}

TEST(ShowLevelDialog, TheCurrentLevelIsClampedIntoTheLevelsOffered)
{
    struct Row
    {
        long levelCount;
        long currentLevel;
        int items;
        const char *selected; ///< null: nothing selected
        long answer;          ///< GetCurLevel after OK
        const char *why;
    };
    const Row rows[] = {
        {5, 0, 5, "Level: 1", 1, "a level below 1 selects the first"},
        {5, 9, 5, "Level: 5", 5, "a level past the count selects the last"},
        {4, 3, 4, "Level: 3", 3, "a level offered is selected"},
        {1, 1, 0, nullptr, -1, "one level offers nothing"},
        {0, 2, 0, nullptr, -1, "no levels offer nothing"},
    };
    for (const Row &row : rows) {
        zt::test::RecordingPrompter prompter;
        CShowLevelDlg dialog(QStringLiteral("Show Down To"), row.levelCount, row.currentLevel);
        prompter.OnModal([&](QDialog &) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Show Down To"));
            EXPECT_EQ(dialog.LevelBox()->count(), row.items) << row.why;
            if (row.selected)
                EXPECT_EQ(dialog.LevelBox()->currentText(), QString::fromLatin1(row.selected))
                    << row.why;
            else
                EXPECT_EQ(dialog.LevelBox()->currentIndex(), -1) << row.why;
            clickOk(dialog);
        });
        EXPECT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(dialog.GetCurLevel(), row.answer) << row.why;
    }
}

TEST(ShowLevelDialog, TheUsersChoiceIsTheLevel)
{
    zt::test::RecordingPrompter prompter;
    CShowLevelDlg dialog(QStringLiteral("Show Down To"), 6, 2);
    prompter.OnModal([&](QDialog &) {
        EXPECT_EQ(textsOf(*dialog.LevelBox()).size(), 6);
        dialog.LevelBox()->setFocus();
        QTest::keyClick(dialog.LevelBox(), Qt::Key_Down);
        QTest::keyClick(dialog.LevelBox(), Qt::Key_Down);
        clickOk(dialog);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.GetCurLevel(), 4);
}

/// A project of the application with its expression groups, each made by one step.
class SelectGroupDialog : public ::testing::Test
{
protected:
    SelectGroupDialog()
        : project(CProject::MakeProject(&app))
    {
        project->Attach();
    }
    ~SelectGroupDialog() override
    {
        project->ClearHistory(true, true);
        project->Detach();
    }

    /// A new expression group named `name`; answers its id.
    long newGroup(const char *name)
    {
        long id = -1;
        project->OpenStep(1, 2, true);
        XPtr<XChCriteria> criteria;
        project->NewCriteria(&criteria, -1);
        XPtr<XDataUnknown> data(static_cast<XObj *>(criteria.Get()));
        if (data) {
            id = data->GetId();
            XPtr<XChExpGroup> group;
            if (project->GetExpGroup(int(id), &group)) {
                XVariant text;
                text.SetText(QString::fromLatin1(name));
                XPtr<XDataUnknown>(static_cast<XObj *>(group.Get()))->SetValue(text);
            }
        }
        if (XUpdator *update = project->FinishStep())
            update->Reset();
        return id;
    }

    CHostApp app{0};
    zt::test::RecordingPrompter prompter;
    XPtr<CProject> project;
};

TEST_F(SelectGroupDialog, ListsTheGroupsAndSelectsTheOneOfTheIdGiven)
{
    const long managers = newGroup("Managers");
    const long staff = newGroup("Staff");
    ASSERT_GE(managers, 0);
    ASSERT_GE(staff, 0);
    CSelectGroupDlg dialog(project.Get(), staff);
    prompter.OnModal([&](QDialog &) {
        EXPECT_EQ(textsOf(*dialog.GroupBox()),
                  (QStringList{"All Boxes", "Managers", "Staff"}));
        EXPECT_EQ(dialog.GroupBox()->currentText(), QStringLiteral("Staff"));
        dialog.GroupBox()->setFocus();
        QTest::keyClick(dialog.GroupBox(), Qt::Key_Up);
        clickOk(dialog);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.GetGroupId(), managers);
}

TEST_F(SelectGroupDialog, AnUnknownIdSelectsTheFirstGroupAndOkAnswersItsId)
{
    newGroup("Managers");
    CSelectGroupDlg dialog(project.Get(), 4711);
    prompter.OnModal([&](QDialog &) {
        EXPECT_EQ(dialog.GroupBox()->currentIndex(), 0);
        EXPECT_EQ(dialog.GroupBox()->currentText(), QStringLiteral("All Boxes"));
        clickOk(dialog);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.GetGroupId(), 0) << "the id of the built-in group";
}

TEST_F(SelectGroupDialog, WithoutGroupsOkKeepsTheIdGiven)
{
    // A project as the engine makes it, before it is attached, has no groups yet; a null
    // project none either.
    XPtr<CProject> bare = CProject::MakeProject(&app);
    for (XProject *without : {static_cast<XProject *>(bare.Get()), static_cast<XProject *>(nullptr)}) {
        CSelectGroupDlg dialog(without, 42);
        prompter.OnModal([&](QDialog &) {
            EXPECT_EQ(dialog.GroupBox()->count(), 0);
            clickOk(dialog);
        });
        EXPECT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(dialog.GetGroupId(), 42);
    }
}

} // namespace kvx::test::LevelDialogsTest

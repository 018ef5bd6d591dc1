// The manage dialog of named items: over the chart's groups (the groups holder on an
// engine-built project, every change one step of a recording applyer and of the project's
// undo list) and over a list of its own whose items may be locked or refuse a check mark:
// the buttons by selection, lock and delete permission, copy, delete, moves at the ends,
// rename in place (an empty name keeps the old one), the check marks, and the entry added
// through the group options sheet selected.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Lists/ExtListCtrl.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Smorvale/Expression/Expression.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Groups/GroupExprPg.h"
#include "Widgora/Holders/XGroupHolder.h"
#include "Widgora/Manage/ManageDialog.h"
#include "Widgora/tests/EditCopiesChart.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace kvx::test {
namespace {

using namespace nsListView;
using zt::test::RecordingPrompter;

/// A list of named group copies of the test's own: items may be locked or refuse a check.
class COwnList final : public XItemsHolder<XChExpGroup, XGroup>
{
public:
    explicit COwnList(std::vector<QString> names)
    {
        for (const QString &name : names) {
            XPtr<XGroup> group(new XGroup);
            group->SetName(name);
            appendItem(group.Get());
        }
    }
    bool Copy(int index) override
    {
        XGroup *source = CopyAt(index);
        if (!source || refuseCopy)
            return false;
        XPtr<XGroup> copy(new XGroup(*source));
        QString name;
        GetCopyName(index, name);
        copy->SetName(name);
        appendItem(copy.Get());
        return true;
    }
    QString NameAt(int index) const override { return CopyAt(index) ? CopyAt(index)->Name() : QString(); }
    void SetNameAt(int index, const QString &name) override
    {
        if (XGroup *group = CopyAt(index))
            group->SetName(name);
    }
    bool ModifyAt(int, QWidget *, XProject *, IApplyer *, IConstantEdit *) override { return false; }
    bool AddItem(QWidget *, XProject *, IApplyer *, IConstantEdit *) override { return false; }
    int GetButtonStateByItem(int index) const override { return locked.count(index) ? 1 : 0; }
    bool IsCheckList() const override { return checkList; }
    bool IsIncluded(int index) const override { return included.count(index) != 0; }
    bool IsCanChecked(int index) const override { return !uncheckable.count(index); }
    void SetIncluded(int index, bool on) override
    {
        if (on)
            included.insert(index);
        else
            included.erase(index);
    }

    std::set<int> locked;
    std::set<int> uncheckable;
    std::set<int> included;
    bool checkList = false;
    bool refuseCopy = false;
};

class ManageDialog : public EditCopiesChart
{
public:
    void TearDown() override
    {
        dialog.reset();
        EditCopiesChart::TearDown();
    }
    /// A group of the project named `name`, made in a step of its own.
    void MakeGroup(const QString &name)
    {
        XPtr<XGroup> group(new XGroup);
        group->SetName(name);
        group->m_groupFlag = 1;
        CExprParser parser(false, nullptr, false, false);
        group->m_expression = parser.ReadExpression(QStringLiteral("[Department] = \"Sales\""),
                                                    AsProject());
        InStep([&] { ASSERT_EQ(group->Save(AsProject()), XGroup::ESaveResult::Written); });
    }
    /// The names of the project's groups as a fresh holder lists them.
    QStringList ProjectGroups() const
    {
        XGroupHolder fresh;
        fresh.LoadGroups(AsProject(), -1);
        QStringList names;
        for (int i = 0; i < fresh.GetSize(); ++i)
            names << fresh.NameAt(i);
        return names;
    }
    CManageDialog &Open(IXItemsHolder &holder, IApplyer *applyer, bool allowDelete = true,
                        CManageDialog::EDialogType type = CManageDialog::dtGroups)
    {
        dialog = std::make_unique<CManageDialog>(type, &holder, applyer, AsProject(), allowDelete,
                                                 nullptr, nullptr);
        dialog->show();
        return *dialog;
    }
    void Select(int row)
    {
        dialog->List()->clearSelection();
        dialog->List()->SetItemState(row, kStateSelected, kStateSelected);
    }
    QStringList Listed() const
    {
        QStringList names;
        for (int i = 0; i < dialog->List()->GetItemCount(); ++i)
            names << dialog->List()->GetItemText(i, 0);
        return names;
    }
    /// Edits the label of `row` in place as the user does: the list's editor opened, `text`
    /// typed, the edit committed. False when no editor opened.
    bool Rename(int row, const QString &text)
    {
        QWidget *editor = dialog->List()->EditLabel(row);
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line)
            return false;
        line->setText(text);
        QMetaObject::invokeMethod(dialog->List(), "commitData", Qt::DirectConnection,
                                  Q_ARG(QWidget *, editor));
        QMetaObject::invokeMethod(dialog->List(), "closeEditor", Qt::DirectConnection,
                                  Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint,
                                        QAbstractItemDelegate::NoHint));
        return true;
    }
    bool Enabled(unsigned id) const { return dialog->Button(id) && dialog->Button(id)->isEnabled(); }
    void Click(unsigned id) { dialog->Button(id)->click(); }

    std::unique_ptr<CManageDialog> dialog;
};

TEST_F(ManageDialog, TheButtonsFollowTheSelectionTheLockAndTheDeletePermission)
{
    struct Case
    {
        const char *why;
        int select;
        bool locked, allowDelete;
        bool edit, copy, del, up, down;
    };
    const Case cases[] = {
        {"nothing selected", -1, false, true, false, false, false, false, false},
        {"the first", 0, false, true, true, true, true, false, true},
        {"the middle one", 1, false, true, true, true, true, true, true},
        {"the last", 2, false, true, true, true, true, true, false},
        {"a locked one: copy only", 1, true, true, false, true, false, true, true},
        {"no delete permission", 1, false, false, true, true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        COwnList list({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        if (c.locked)
            list.locked.insert(c.select);
        Open(list, nullptr, c.allowDelete);
        if (c.select >= 0)
            Select(c.select);
        EXPECT_EQ(list.GetCurrent(), c.select) << "the holder follows the list";
        EXPECT_EQ(Enabled(CManageDialog::kEditId), c.edit);
        EXPECT_EQ(Enabled(CManageDialog::kCopyId), c.copy);
        EXPECT_EQ(Enabled(CManageDialog::kDeleteId), c.del);
        EXPECT_EQ(Enabled(CManageDialog::kUpId), c.up);
        EXPECT_EQ(Enabled(CManageDialog::kDownId), c.down);
        EXPECT_TRUE(Enabled(CManageDialog::kAddId));
        EXPECT_TRUE(Enabled(CManageDialog::kCloseId));
        EXPECT_EQ(dialog->Button(CManageDialog::kPredefinedId), nullptr) << "reports only";
        // Pressed anyway, a refused button changes nothing.
        RecordingPrompter prompter;
        prompter.Script({zt::platform::IDYES});
        dialog->OnDelete();
        dialog->OnEdit();
        if (!c.del) {
            EXPECT_EQ(list.GetSize(), 3);
        }
        dialog.reset();
    }
}

TEST_F(ManageDialog, TheTitleLabelQuestionAndHelpTopicByKind)
{
    struct Case
    {
        CManageDialog::EDialogType type;
        const char *title;
        int help;
    };
    for (const Case &c : {Case{CManageDialog::dtProfiles, "Manage Profiles", 115},
                          Case{CManageDialog::dtDirectories, "Manage Directories", 114},
                          Case{CManageDialog::dtReports, "Manage Reports", 116},
                          Case{CManageDialog::dtGroups, "Manage Groups", 262},
                          Case{CManageDialog::EDialogType(7), "Manage Directories", -1}}) {
        COwnList list({});
        CManageDialog &shown = Open(list, nullptr, true, c.type);
        EXPECT_EQ(shown.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(shown.GetHelpID(), c.help);
        EXPECT_EQ(shown.Button(CManageDialog::kPredefinedId) != nullptr,
                  c.type == CManageDialog::dtReports);
        EXPECT_EQ(shown.List()->GetItemCount(), 0) << "an empty list";
        EXPECT_EQ(shown.Selected(), -1);
        EXPECT_FALSE(Enabled(CManageDialog::kCopyId));
    }
}

TEST_F(ManageDialog, EachChangeOfTheGroupsIsOneStepOfTheApplyerAndOfTheProject)
{
    MakeGroup(QStringLiteral("North"));
    MakeGroup(QStringLiteral("South"));
    MakeGroup(QStringLiteral("West"));
    XGroupHolder holder;
    holder.LoadGroups(AsProject(), -1);
    CRecordingApplyer applyer(*Project(),
                              [&] { return holder.SaveGroups(AsProject(), nullptr); });
    Open(holder, &applyer);
    ASSERT_EQ(Listed(), QStringList({"North", "South", "West"}));
    RecordingPrompter prompter;

    struct Step
    {
        const char *what;
        std::function<void()> act;
        QStringList groups;
        int steps;       ///< steps of the applyer and of the project's undo list
        int selectedRow; ///< afterwards
    };
    const Step steps[] = {
        {"copy of the second", [&] { Select(1); Click(CManageDialog::kCopyId); },
         {"North", "South", "West", "Copy of South"}, 1, 3},
        {"the first up: nothing", [&] { Select(0); dialog->OnUp(); },
         {"North", "South", "West", "Copy of South"}, 0, 0},
        {"the last down: nothing", [&] { Select(3); dialog->OnDown(); },
         {"North", "South", "West", "Copy of South"}, 0, 3},
        {"the second up", [&] { Select(1); Click(CManageDialog::kUpId); },
         {"South", "North", "West", "Copy of South"}, 1, 0},
        {"the third down", [&] { Select(2); Click(CManageDialog::kDownId); },
         {"South", "North", "Copy of South", "West"}, 1, 3},
        {"a delete declined", [&] {
             Select(1);
             prompter.Script({zt::platform::IDNO});
             Click(CManageDialog::kDeleteId);
         },
         {"South", "North", "Copy of South", "West"}, 0, 1},
        {"a delete confirmed", [&] {
             Select(1);
             prompter.Script({zt::platform::IDYES});
             Click(CManageDialog::kDeleteId);
         },
         {"South", "Copy of South", "West"}, 1, 1},
        {"renamed in place", [&] {
             Select(1);
             ASSERT_TRUE(Rename(1, QStringLiteral("East")));
         },
         {"South", "East", "West"}, 1, 1},
        {"renamed to nothing: the old name stays", [&] {
             Select(1);
             ASSERT_TRUE(Rename(1, QStringLiteral("  ")));
         },
         {"South", "East", "West"}, 0, 1},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const int begun = applyer.begun, ended = applyer.ended, applies = applyer.applies;
        const int undo = UndoCount();
        step.act();
        EXPECT_EQ(Listed(), step.groups);
        EXPECT_EQ(ProjectGroups(), step.groups) << "written back at once";
        EXPECT_EQ(applyer.begun - begun, step.steps);
        EXPECT_EQ(applyer.ended - ended, step.steps);
        EXPECT_EQ(applyer.applies - applies, step.steps);
        EXPECT_EQ(UndoCount() - undo, step.steps);
        EXPECT_EQ(dialog->Selected(), step.selectedRow);
    }
    EXPECT_EQ(prompter.Prompts().size(), 2u) << "each delete asked";
    if (!prompter.Prompts().empty()) {
        EXPECT_EQ(prompter.Prompts()[0].text,
                  QStringLiteral("Are you sure you want to delete the selected group? Any other "
                                 "functionality that depends on the group will also be affected."));
    }
    // One Undo takes the last change back.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ProjectGroups(), QStringList({"South", "Copy of South", "West"}));
}

TEST_F(ManageDialog, ALockedItemIsCopiedButNeitherRenamedNorDeleted)
{
    COwnList list({QStringLiteral("Predefined"), QStringLiteral("Mine")});
    list.locked.insert(0);
    CRecordingApplyer applyer(*Project(), [] { return true; });
    Open(list, &applyer);
    Select(0);
    EXPECT_FALSE(Rename(0, QStringLiteral("Other"))) << "no label edit starts";
    EXPECT_FALSE(dialog->List()->NotifyEndLabelEdit(0, 0, QStringLiteral("Other")));
    EXPECT_EQ(list.NameAt(0), QStringLiteral("Predefined"));
    RecordingPrompter prompter;
    prompter.Script({zt::platform::IDYES});
    dialog->OnDelete();
    EXPECT_TRUE(prompter.Prompts().empty()) << "not even asked";
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_EQ(applyer.begun, 0);
    Click(CManageDialog::kCopyId);
    EXPECT_EQ(list.GetSize(), 3);
    EXPECT_EQ(Listed().last(), QStringLiteral("Copy of Predefined"));
    EXPECT_EQ(dialog->Selected(), 2) << "the copy selected";
    EXPECT_EQ(applyer.ended, 1);

    // A copy the holder does not make rolls its step back.
    list.refuseCopy = true;
    Select(1);
    Click(CManageDialog::kCopyId);
    EXPECT_EQ(list.GetSize(), 3);
    EXPECT_EQ(applyer.begun, 2);
    EXPECT_EQ(applyer.ended, 1) << "cancelled, not ended";
    EXPECT_EQ(applyer.applies, 1);
}

TEST_F(ManageDialog, ACheckMarkTheHolderRefusesIsTakenBackAndItsEntryIsDimmed)
{
    COwnList list({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    list.checkList = true;
    list.uncheckable.insert(1);
    list.included.insert(2);
    Open(list, nullptr);
    CZTExtListCtrl *shown = dialog->List();
    EXPECT_FALSE(shown->GetCheck(0));
    EXPECT_TRUE(shown->GetCheck(2)) << "an included item checked";
    EXPECT_TRUE(shown->GetItemState(1, kStateCut) & kStateCut) << "dimmed";
    EXPECT_FALSE(shown->GetItemState(0, kStateCut) & kStateCut);

    shown->SetCheck(1, true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown->GetCheck(1)) << "taken back";
    EXPECT_FALSE(list.IsIncluded(1));

    shown->SetCheck(0, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(list.IsIncluded(0));
    EXPECT_EQ(dialog->Selected(), 0) << "a newly checked entry is selected";
    shown->SetCheck(2, false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list.IsIncluded(2));
}

TEST_F(ManageDialog, AGroupAddedThroughTheGroupOptionsSheetIsWrittenAndSelected)
{
    MakeGroup(QStringLiteral("North"));
    XGroupHolder holder;
    holder.LoadGroups(AsProject(), -1);
    CRecordingApplyer applyer(*Project(),
                              [&] { return holder.SaveGroups(AsProject(), nullptr); });
    Open(holder, &applyer);
    Select(0);
    RecordingPrompter prompter;
    QString title;
    prompter.OnModal([&](QDialog &shown) {
        auto *sheet = dynamic_cast<CGroupDialog *>(&shown);
        ASSERT_NE(sheet, nullptr);
        title = sheet->windowTitle();
        sheet->ExpressionPage()->NameEdit()->setText(QStringLiteral("Sales"));
        CExpressionCtrl *editor = sheet->ExpressionPage()->Editor();
        editor->manualButton()->click();
        editor->manualText()->setText(QStringLiteral("[Department] = \"Sales\""));
        sheet->accept();
    });
    const int undo = UndoCount();
    Click(CManageDialog::kAddId);
    EXPECT_EQ(title, QStringLiteral("Manage Groups Properties"));
    EXPECT_EQ(ProjectGroups(), QStringList({"North", "Sales"}));
    EXPECT_EQ(UndoCount() - undo, 1);
    EXPECT_EQ(dialog->Selected(), 1) << "the added entry";
    EXPECT_EQ(holder.GetCurrent(), 1);

    // Edited, an existing group's sheet says so.
    prompter.OnModal([&](QDialog &shown) {
        title = shown.windowTitle();
        shown.reject();
    });
    Click(CManageDialog::kEditId);
    EXPECT_EQ(title, QStringLiteral("Edit Group"));
    EXPECT_EQ(UndoCount() - undo, 1) << "a cancelled edit changes nothing";
    QTest::keyClick(dialog->List(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible()) << "Escape closes it";
    dialog.reset();
    EXPECT_EQ(holder.GetCurrent(), 1) << "the item left selected stays current after the dialog";
}

} // namespace
} // namespace kvx::test

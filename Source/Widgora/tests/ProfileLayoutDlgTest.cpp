// "Composite Profile Layout" over a composite profile of an engine-made project, as the user
// meets it: the arrangement and the members' shares shown, a share typed in place (negative
// numbers and letters store 0, shown "0 %"), the name column not editable, the box and the
// list enabled only for columns, OK writing the arrangement and the shares into the copy and
// Cancel writing nothing; members the project no longer finds left out with their shares.

#include "ProfileLayoutProject.h"

#include "Smorvale/Model/XCommand.h"
#include "Panovex/Grid/GridModel.h"
#include "Widgora/Profiles/LayoutListCtrl.h"
#include "Widgora/Profiles/ProfileLayoutCopy.h"
#include "Widgora/Profiles/ProfileLayoutDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ProfileLayoutDlgTest {

namespace {

/// Types `text` into the share cell of `row` and ends the edit with Return.
void typeShare(CLayoutListCtrl &list, int row, const QString &text)
{
    ASSERT_TRUE(list.isEnabled()) << "the list takes no typing while it is disabled";
    list.edit(list.Model().index(row, 1));
    auto *editor = qobject_cast<QLineEdit *>(list.GetEditControl());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

struct Board
{
    ProfileLayoutProject project;
    CProfile *composite = project.MakeProfile(QStringLiteral("Overview"));
    CProfile *first = project.MakeProfile(QStringLiteral("Contact"));
    CProfile *second = project.MakeProfile(QStringLiteral("Position"));

    Board()
    {
        project.AddMember(composite, first, 60);
        project.AddMember(composite, second, 40);
    }
};

} // namespace

TEST(ProfileLayoutDlg, TypedSharesAreStoredAsWholeNumbersNeverNegative)
{
    struct Case
    {
        const char *typed;
        int stored;
        const char *shown;
    };
    const Case cases[] = {{"-20", 0, "0 %"},  {"abc", 0, "0 %"},   {"35", 35, "35 %"},
                          {"12x", 12, "12 %"}, {" 7 %", 7, "7 %"}, {"", 0, "0 %"}};
    for (const Case &c : cases) {
        Board board;
        CProfileLayoutCopy copy(board.composite);
        EXPECT_EQ(copy.GetCompViewWidth(board.first->GetId()), 60);
        copy.AddCompViewType(IProfileLayout::kFixedWidths);
        CProfileLayoutDlg dialog(&copy, board.project.project.Get());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        CLayoutListCtrl &list = *dialog.List();
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("Contact"));
        EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("60 %"));
        EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("40 %"));
        typeShare(list, 0, QString::fromLatin1(c.typed));
        EXPECT_EQ(list.GetItemText(0, 1), QString::fromLatin1(c.shown)) << c.typed;
        // Nothing reaches the copy before OK.
        EXPECT_EQ(copy.GetCompViewWidth(board.first->GetId()), 60) << c.typed;
        dialog.accept();
        EXPECT_EQ(copy.GetCompViewWidth(board.first->GetId()), c.stored) << c.typed;
        EXPECT_EQ(copy.GetCompViewWidth(board.second->GetId()), 40) << c.typed;
    }
}

TEST(ProfileLayoutDlg, TheNameColumnIsNotEditable)
{
    Board board;
    CProfileLayoutCopy copy(board.composite);
    CProfileLayoutDlg dialog(&copy, board.project.project.Get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CLayoutListCtrl &list = *dialog.List();
    EXPECT_EQ(list.EditLabel(0), nullptr);
    list.edit(list.Model().index(1, 0));
    EXPECT_EQ(list.GetEditControl(), nullptr);
    list.edit(list.Model().index(1, 1));
    EXPECT_NE(list.GetEditControl(), nullptr);
}

TEST(ProfileLayoutDlg, ArrangementOkAndCancel)
{
    struct Case
    {
        const char *what;
        int before;
        bool clickRows;
        bool clickFixed;
        bool ok;
        bool members;
        int after;
        bool fixedEnabled;
        bool listEnabled;
    };
    const Case cases[] = {
        {"columns to rows", 16, true, false, true, true, 1 | 16, false, false},
        {"columns, fixed off", 16, false, true, true, true, 0, true, false},
        {"columns, fixed on", 0, false, true, true, true, 16, true, true},
        {"no members still stores the bits", 0, true, true, true, false, 1 | 16, false, false},
        {"a share typed and OK", 16, false, false, true, true, 16, true, true},
        {"Cancel writes nothing", 16, false, false, false, true, 16, true, true},
        {"Cancel after a change of arrangement", 16, true, true, false, true, 16, false, false},
    };
    for (const Case &c : cases) {
        Board board;
        CProfile *composite = board.composite;
        if (!c.members)
            composite = board.project.MakeProfile(QStringLiteral("Empty"));
        CProfileLayoutCopy copy(composite);
        copy.AddCompViewType(c.before);
        CProfileLayoutDlg dialog(&copy, board.project.project.Get());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.ColumnsButton()->isChecked(), true) << c.what;
        EXPECT_EQ(dialog.FixedBox()->isChecked(), (c.before & 16) != 0) << c.what;
        EXPECT_EQ(dialog.List()->GetItemCount(), c.members ? 2 : 0) << c.what;
        if (c.clickFixed)
            QTest::mouseClick(dialog.FixedBox(), Qt::LeftButton, {},
                              QPoint(4, dialog.FixedBox()->height() / 2));
        if (c.clickRows)
            QTest::mouseClick(dialog.RowsButton(), Qt::LeftButton, {},
                              QPoint(4, dialog.RowsButton()->height() / 2));
        EXPECT_EQ(dialog.FixedBox()->isEnabled(), c.fixedEnabled) << c.what;
        EXPECT_EQ(dialog.List()->isEnabled(), c.listEnabled) << c.what;
        const bool typed = c.members && c.listEnabled;
        if (typed)
            typeShare(*dialog.List(), 1, QStringLiteral("25"));
        if (c.ok)
            dialog.accept();
        else
            dialog.reject();
        EXPECT_EQ(copy.GetCompViewType(), c.after) << c.what;
        if (c.members) {
            EXPECT_EQ(copy.GetCompViewWidth(board.second->GetId()), typed && c.ok ? 25 : 40)
                << c.what;
        }
    }
}

TEST(ProfileLayoutDlg, MembersTheProjectNoLongerFindsAreLeftOutWithTheirShares)
{
    Board board;
    CProfileLayoutCopy copy(board.composite);
    copy.AddCompViewType(IProfileLayout::kFixedWidths);
    const int gone = board.first->GetId();
    board.project.project->ExecuteCommand(
        XCommand::ForObject(static_cast<XDataUnknown *>(board.first)));
    ASSERT_TRUE(board.first->IsDeleted());
    CProfileLayoutDlg dialog(&copy, board.project.project.Get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(dialog.List()->GetItemCount(), 1);
    EXPECT_EQ(dialog.List()->GetItemText(0, 0), QStringLiteral("Position"));
    typeShare(*dialog.List(), 0, QStringLiteral("90"));
    dialog.accept();
    EXPECT_EQ(copy.GetCompViewWidth(gone), 60);
    EXPECT_EQ(copy.GetCompViewWidth(board.second->GetId()), 90);

    // Without a project the dialog is empty and OK writes nothing.
    CProfileLayoutCopy untouched(board.composite);
    CProfileLayoutDlg empty(&untouched, nullptr);
    empty.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&empty));
    EXPECT_EQ(empty.List()->GetItemCount(), 0);
    QTest::mouseClick(empty.RowsButton(), Qt::LeftButton, {}, QPoint(4, 4));
    empty.accept();
    EXPECT_EQ(untouched.GetCompViewType(), 0);
    EXPECT_EQ(untouched.GetCompViewWidth(board.second->GetId()), 40);
}

} // namespace kvx::test::ProfileLayoutDlgTest

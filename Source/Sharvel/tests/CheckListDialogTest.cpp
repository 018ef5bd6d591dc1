// The check-list dialog: its title string becomes the window title (an empty one too), "Check
// All" and "Clear All" do nothing on an empty list and tick or clear every entry of a filled
// one, and the ticks the user leaves are read after OK.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Sharvel/Dialogs/CheckListDialog.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QListWidget>

#include <vector>

namespace kvx::test::CheckListDialogTest {

std::vector<bool> ticksOf(const CCheckListDialog &dialog)
{
    std::vector<bool> ticks;
    for (int row = 0; row < dialog.CheckList()->count(); ++row)
        ticks.push_back(dialog.GetCheck(row));
    return ticks;
}

void click(CCheckListDialog &dialog, int id)
{
    QWidget *button = dialog.Control(id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(CheckListDialog, AnEmptyListAndAnEmptyTitle)
{
    zt::test::RecordingPrompter prompter;
    CCheckListDialog dialog;
    EXPECT_TRUE(dialog.m_strTitle.isEmpty());
    prompter.OnModal([&](QDialog &) {
        EXPECT_EQ(dialog.windowTitle(), QString()) << "the template's caption is replaced";
        click(dialog, CCheckListDialog::kCheckAllButton);
        click(dialog, CCheckListDialog::kClearAllButton);
        EXPECT_EQ(dialog.CheckList()->count(), 0);
        click(dialog, 1);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(prompter.ModalRuns(), 1);
}

TEST(CheckListDialog, CheckAllAndClearAllOnAFilledList)
{
    zt::test::RecordingPrompter prompter;
    CCheckListDialog dialog;
    dialog.m_strTitle = QStringLiteral("Pick Regions");
    for (const char *name : {"North", "South", "East", "West"})
        dialog.AddItem(QString::fromLatin1(name));
    dialog.SetCheck(2, true);
    dialog.SetCheck(9, true); // outside the list: nothing
    prompter.OnModal([&](QDialog &) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pick Regions"));
        EXPECT_EQ(ticksOf(dialog), (std::vector<bool>{false, false, true, false}));
        click(dialog, CCheckListDialog::kCheckAllButton);
        EXPECT_EQ(ticksOf(dialog), (std::vector<bool>{true, true, true, true}));
        click(dialog, CCheckListDialog::kClearAllButton);
        EXPECT_EQ(ticksOf(dialog), (std::vector<bool>{false, false, false, false}));
        // The user ticks the second entry from the keyboard.
        dialog.CheckList()->setFocus();
        dialog.CheckList()->setCurrentRow(1);
        QTest::keyClick(dialog.CheckList(), Qt::Key_Space);
        click(dialog, 2);
    });
    EXPECT_EQ(dialog.DoModal(), 2) << "Cancel";
    EXPECT_EQ(ticksOf(dialog), (std::vector<bool>{false, true, false, false}));
}

} // namespace kvx::test::CheckListDialogTest

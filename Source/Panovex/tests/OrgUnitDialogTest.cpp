// The org-unit chart dialog: the levels offered fill its list (the last selected), its
// answers after OK, and a count set before the window exists fills the list when it opens.

#include "RecordingHelpService.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Dialogs/OrgUnitDialog.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

namespace kvx::test::OrgUnitDialogTest {

QStringList itemsOf(const QComboBox &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}

TEST(OrgUnitDialog, ThreeLevelsSelectTheThirdAndOkOnTheSecondGivesIndexOne)
{
    zt::test::RecordingPrompter prompter;
    COrgUnitDialog dialog;
    EXPECT_EQ(dialog.LevelCount(), -1);
    dialog.SetLevelCount(3);
    EXPECT_EQ(dialog.LevelList()->count(), 0) << "only stored before the window exists";
    prompter.OnModal([&](QDialog &) {
        EXPECT_EQ(itemsOf(*dialog.LevelList()), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(dialog.LevelList()->currentIndex(), 2);
        EXPECT_EQ(dialog.LevelList()->itemData(1).toInt(), 2);
        dialog.LevelList()->setCurrentIndex(1);
        QTest::mouseClick(dialog.HeadcountsBox(), Qt::LeftButton, {},
                          QPoint(6, dialog.HeadcountsBox()->height() / 2));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    EXPECT_EQ(zt::platform::prompter().RunModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.LevelIndex(), 1);
    EXPECT_TRUE(dialog.IncludeHeadcounts());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create OrgUnit Chart"));
}

TEST(OrgUnitDialog, ACountSetWhileOpenAddsToTheListAndNoneAddsNothing)
{
    zt::test::RecordingPrompter prompter;
    COrgUnitDialog dialog;
    prompter.OnModal([&](QDialog &shown) {
        EXPECT_EQ(dialog.LevelList()->count(), 0) << "no count set: nothing to offer";
        dialog.SetLevelCount(0);
        EXPECT_EQ(dialog.LevelList()->count(), 0);
        EXPECT_EQ(dialog.LevelList()->currentIndex(), -1);
        dialog.SetLevelCount(2);
        EXPECT_EQ(itemsOf(*dialog.LevelList()), (QStringList{"1", "2"}));
        EXPECT_EQ(dialog.LevelList()->currentIndex(), 1);
        CRecordingHelpService help;
        QTest::keyClick(dialog.LevelList(), Qt::Key_F1);
        EXPECT_EQ(help.asked, std::vector<std::string>{"topic 248"});
        shown.reject();
    });
    EXPECT_EQ(zt::platform::prompter().RunModal(&dialog), QDialog::Rejected);
    EXPECT_EQ(dialog.LevelIndex(), 0) << "Cancel reads nothing";
    EXPECT_FALSE(dialog.IncludeHeadcounts());
}

} // namespace kvx::test::OrgUnitDialogTest

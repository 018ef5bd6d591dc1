// The date-format dialog through the application's ShowFormatDateTimeDlg: the flags word's
// date id, time position and two boxes round trip, the time list follows "Include time",
// Cancel leaves the caller's word, and out-of-range parts open at the first entries.

#include "TestChartApp.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Dialogs/DateFormatDlg.h"
#include "Tessarin/AutoText/ZTDateTimeFormats.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <functional>

namespace kvx::test::DateFormatDialogTest {

void clickButton(QDialog &dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

class DateFormatDialog : public ::testing::Test
{
protected:
    /// Runs the application's dialog over `flags`, `drive` acting on it before it ends.
    bool run(unsigned short &flags, const std::function<void(CDateFormatDlg &)> &drive)
    {
        prompter.OnModal([&](QDialog &shown) {
            auto &dialog = dynamic_cast<CDateFormatDlg &>(shown);
            drive(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        return app.ShowFormatDateTimeDlg(flags);
    }

    CTestChartApp app;
    zt::test::RecordingPrompter prompter;
    const CZTDateTimeFormats &formats = CZTDateTimeFormats::GetDateTimeFormats();
};

TEST_F(DateFormatDialog, TheFlagsRoundTripUnchangedThroughOk)
{
    const unsigned short given = 0x4000 | (2 << 7) | 3;
    unsigned short flags = given;
    ASSERT_TRUE(run(flags, [&](CDateFormatDlg &dialog) {
        EXPECT_EQ(dialog.GetHelpID(), 6);
        EXPECT_EQ(dialog.DateList()->count(), formats.GetDateFormatsCount());
        EXPECT_EQ(dialog.TimeList()->count(), formats.GetTimeFormatsCount());
        EXPECT_EQ(dialog.DateList()->currentRow(), formats.GetDateOrderNumberByID(3));
        EXPECT_EQ(dialog.TimeList()->currentRow(), 2);
        EXPECT_TRUE(dialog.IncludeTimeBox()->isChecked());
        EXPECT_FALSE(dialog.IncludePrefixBox()->isChecked());
        EXPECT_TRUE(dialog.TimeList()->isEnabled());
        clickButton(dialog, QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(flags, given);
    EXPECT_EQ(prompter.ModalRuns(), 1);
}

TEST_F(DateFormatDialog, TheTimeListIsEnabledOnlyWhileIncludeTimeIsTicked)
{
    unsigned short flags = 0x8000 | 3;
    ASSERT_TRUE(run(flags, [&](CDateFormatDlg &dialog) {
        EXPECT_FALSE(dialog.TimeList()->isEnabled());
        EXPECT_TRUE(dialog.IncludePrefixBox()->isChecked());
        QCheckBox *box = dialog.IncludeTimeBox();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        EXPECT_TRUE(dialog.TimeList()->isEnabled());
        dialog.TimeList()->setCurrentRow(1);
        dialog.DateList()->setCurrentRow(formats.GetDateOrderNumberByID(5));
        clickButton(dialog, QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(flags, 0x8000 | 0x4000 | (1 << 7) | 5);
}

TEST_F(DateFormatDialog, CancelLeavesTheFlagsAndOutOfRangePartsOpenAtTheFirstEntries)
{
    unsigned short flags = 0x4000 | (120 << 7) | 127;
    EXPECT_FALSE(run(flags, [&](CDateFormatDlg &dialog) {
        EXPECT_EQ(dialog.DateList()->currentRow(), formats.GetDateOrderNumberByID(0));
        EXPECT_EQ(dialog.TimeList()->currentRow(), 0);
        dialog.DateList()->setCurrentRow(1);
        clickButton(dialog, QDialogButtonBox::Cancel);
    }));
    EXPECT_EQ(flags, 0x4000 | (120 << 7) | 127);
}

} // namespace kvx::test::DateFormatDialogTest

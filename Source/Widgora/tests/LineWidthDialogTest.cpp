// "Custom Line Width" as the user meets it through the prompter: the starting width in points
// (inches × 72, rounded to two decimals), a typed width taken back in inches, the range 0 to
// 72 points kept with a message (the dialog stays open), a text that is no number refused,
// Cancel keeping the rounded start.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Widgora/Pickers/LnWdDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::LineWidthDialogTest {

TEST(LineWidthDialog, ShowsPointsTakesInchesAndKeepsTheRange)
{
    struct Row
    {
        double start;       ///< inches
        const char *shown;  ///< the edit's text at the start
        const char *typed;  ///< then typed (null: Cancel)
        bool accepted;
        int messages;
        double result;      ///< inches
    };
    const Row rows[] = {
        {0.5, "36", "1.5", true, 0, 1.5 / 72.0},
        {1.0 / 144.0, "0.5", "72", true, 0, 1.0},
        {0.5, "36", "0", true, 0, 0.0},
        {0.5, "36", "72.01", false, 1, 0.5},
        {0.5, "36", "-1", false, 1, 0.5},
        {0.5, "36", "wide", false, 1, 0.5},
        {0.3333, "24", nullptr, false, 0, 24.0 / 72.0},
    };
    for (const Row &row : rows) {
        zt::test::RecordingPrompter prompter;
        CLnWdDlg dialog(row.start);
        QString shown;
        prompter.OnModal([&](QDialog &) {
            shown = dialog.WidthEdit()->text();
            if (!row.typed) {
                dialog.findChild<QPushButton *>(QStringLiteral("cancel"))->click();
                return;
            }
            dialog.WidthEdit()->setText(QString::fromLatin1(row.typed));
            dialog.OkButton()->click();
            if (dialog.isVisible()) // refused: the dialog stays until cancelled
                dialog.reject();
        });
        const int result = zt::platform::prompter().RunModal(&dialog);
        EXPECT_EQ(shown.toStdString(), row.shown) << row.start;
        EXPECT_EQ(result == QDialog::Accepted, row.accepted) << (row.typed ? row.typed : "cancel");
        EXPECT_EQ(int(prompter.Prompts().size()), row.messages) << (row.typed ? row.typed : "cancel");
        EXPECT_DOUBLE_EQ(dialog.getLnVal(), row.result) << (row.typed ? row.typed : "cancel");
    }
}

TEST(LineWidthDialog, RoundsAsFixedPointText)
{
    struct Row
    {
        double x;
        int digits;
        double rounded;
    };
    for (const Row row : {Row{23.9976, 2, 24.0}, Row{0.125, 1, 0.1}, Row{1.005, 2, 1.0},
                          Row{36.0, 2, 36.0}, Row{-2.345, 1, -2.3}}) {
        EXPECT_DOUBLE_EQ(CLnWdDlg::Round(row.x, row.digits), row.rounded) << row.x;
    }
}

} // namespace kvx::test::LineWidthDialogTest

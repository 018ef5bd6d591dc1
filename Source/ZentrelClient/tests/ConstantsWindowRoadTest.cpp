// The user's road to the chart's constants in the real program, on an X server, driven with
// xdotool: the ribbon's Define Constants button opens "Define Constants"; Add (Alt+A) makes a
// row whose name is typed over, its type chosen as a number in the type cell's drop-down list,
// Return confirms the dialog; the chart then has the number constant, and one Ctrl+Z in the
// chart window takes it away again. The program's window report (ZT_WINDOW_REPORT) tells the
// buttons, the dialogs shown and the chart's constants. Runs only on the xcb platform (ctest's
// ZentrelClientConstantsWindow runs it under a virtual X server).

#include "WindowReportLines.h"
#include "ZentrelWindowFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::ConstantsWindowRoadTest {

class ZentrelWindowConstants : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    template <class Holds> QString ReportWhen(Holds holds) const
    {
        return reportWhen(report(), holds);
    }
    static bool showsDialog(const QString &text, const QString &title)
    {
        return text.split(QLatin1Char('\n')).contains(QStringLiteral("dialog ") + title);
    }
    static QStringList constantsOf(const QString &text)
    {
        const QStringList line = reportLine(text, QStringLiteral("constants 0"));
        return line.isEmpty() ? QStringList()
                              : line.join(QLatin1Char(' ')).split(QLatin1Char('|'),
                                                                  Qt::SkipEmptyParts);
    }
};

TEST_F(ZentrelWindowConstants, ANumberConstantAddedRenamedAndConfirmedIsTakenBackByOneUndo)
{
    const QString chart = file(QStringLiteral("constants.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    startFillingScreen(chart, report());
    QString text = placedReport(report());
    ASSERT_FALSE(text.isEmpty()) << "the chart did not show";
    ASSERT_TRUE(fillScreen(windowOf(text)));
    text = settledReport(report());
    const QRect area = viewArea(text);
    text = ReportWhen([](const QString &shown) {
        const QStringList button = reportLine(shown, QStringLiteral("button 33174"));
        return button.size() >= 5 && button[4] == QStringLiteral("1");
    });
    ASSERT_FALSE(text.isEmpty()) << "no Define Constants button on the ribbon: "
                                 << reportText(report()).toStdString();
    const QStringList before = constantsOf(text);
    ASSERT_FALSE(before.contains(QStringLiteral("Budget:7")));

    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("button 33174")), 0).center()));
    const QString opened = ReportWhen([](const QString &shown) {
        return showsDialog(shown, QStringLiteral("Define Constants"));
    });
    if (opened.isEmpty())
        screen(); // kept where ZT_WINDOW_SHOT_DIR says
    ASSERT_FALSE(opened.isEmpty()) << reportText(report()).toStdString();

    // Add: the new row's name is being edited; the name typed over it, then its type.
    ASSERT_TRUE(key(QStringLiteral("alt+a")));
    ASSERT_TRUE(keysInTurn({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Budget")}));
    ASSERT_TRUE(keysInTurn({QStringLiteral("Return"), QStringLiteral("Right"),
                            QStringLiteral("F2"), QStringLiteral("Down"), QStringLiteral("F2"),
                            QStringLiteral("Down")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = ReportWhen([](const QString &shown) {
        return !showsDialog(shown, QStringLiteral("Define Constants")) &&
               constantsOf(shown).contains(QStringLiteral("Budget:7"));
    });
    ASSERT_FALSE(text.isEmpty()) << "no number constant Budget after OK: "
                                 << reportText(report()).toStdString();
    EXPECT_EQ(reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' ')),
              QStringLiteral("Undo Constants"));

    // One Ctrl+Z in the chart window takes the constant away.
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(ReportWhen([](const QString &shown) {
                     const QStringList constants = constantsOf(shown);
                     return !constants.isEmpty() &&
                            !constants.contains(QStringLiteral("Budget:7"));
                 }).isEmpty())
        << reportText(report()).toStdString();
}

} // namespace kvx::test::ConstantsWindowRoadTest

// The user's road to a group of boxes in the real program, on an X server, driven with
// xdotool: Create of the ribbon's Review tab opens the group dialog with the proposed name
// "Group1"; a condition is typed, the boxes outside chosen hidden, and Return confirms; the
// project then has the group and the chart shows it, and one Ctrl+Z in the chart window takes
// it away again. The program's window report (ZT_WINDOW_REPORT) tells the ribbon's buttons,
// the dialogs shown, the undo text and the chart's groups. Runs only on the xcb platform
// (ctest's ZentrelClientGroupsWindow runs it under a virtual X server).

#include "Panovex/Resources/CommandIds.h"
#include "WindowReportLines.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace kvx::test::CreateGroupWindowTest {

class ZentrelWindowGroups : public CZentrelWindowFixture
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
    /// The chart's groups, "name:display options", the shown one starred.
    static QStringList groupsOf(const QString &text)
    {
        const QStringList line = reportLine(text, QStringLiteral("groups 0"));
        return line.isEmpty() ? QStringList()
                              : line.join(QLatin1Char(' ')).split(QLatin1Char('|'),
                                                                  Qt::SkipEmptyParts);
    }
};

TEST_F(ZentrelWindowGroups, AGroupCreatedFromTheReviewTabIsShownAndTakenBackByOneUndo)
{
    const QString chart = file(QStringLiteral("groups.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report(), window, text));
    text = settledReport(report());
    const QRect area = viewArea(text);
    const QStringList before = groupsOf(text);
    ASSERT_FALSE(before.join(QLatin1Char('|')).contains(QStringLiteral("Group1")));

    // Alt, R: the Review tab (Escape takes its key tips away); then its Create.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("r")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    QString shown;
    ASSERT_TRUE(clickLine(report(), QStringLiteral("ribbonbutton %1").arg(nmCommand::kCreateGroup),
                          shown))
        << reportText(report()).toStdString();
    const QString opened = ReportWhen([](const QString &now) {
        return showsDialog(now, QStringLiteral("Manage Groups Properties"));
    });
    if (opened.isEmpty())
        screen(); // kept where ZT_WINDOW_SHOT_DIR says
    ASSERT_FALSE(opened.isEmpty()) << reportText(report()).toStdString();

    // The name stays as proposed; the condition typed; the boxes outside hidden.
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("Tab")));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("[Department] = \"Sales\"")}));
    ASSERT_TRUE(keysInTurn({QStringLiteral("Tab"), QStringLiteral("Down")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = ReportWhen([](const QString &now) {
        return !showsDialog(now, QStringLiteral("Manage Groups Properties")) &&
               groupsOf(now).contains(QStringLiteral("*Group1:2"));
    });
    if (text.isEmpty())
        screen();
    ASSERT_FALSE(text.isEmpty()) << "no shown Group1 hiding the boxes outside after OK: "
                                 << reportText(report()).toStdString();
    EXPECT_EQ(reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' ')),
              QStringLiteral("Undo Change groups"));

    // One Ctrl+Z in the chart window takes the group away.
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(ReportWhen([&before](const QString &now) {
                     return groupsOf(now) == before &&
                            !now.contains(QStringLiteral("Undo Change groups"));
                 }).isEmpty())
        << reportText(report()).toStdString();
}

} // namespace kvx::test::CreateGroupWindowTest

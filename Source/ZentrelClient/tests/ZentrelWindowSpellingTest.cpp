// The user's road to Spelling in the real program: `zentrel chart.ztx` in a window of a
// virtual X server; Alt, R shows the Review tab, a click on its Spelling button opens the
// spelling options with nothing ticked and "Active sub-chart" preset; Space ticks the first
// field, Return is OK, and the program says that the checker is not available yet; the chart
// is unchanged (no undo step, not modified). The next Spelling of the same window, by its key
// F7, shows the field ticked again. What the window shows comes from its window report.

#include "ZentrelWindowFixture.h"
#include "ZentrelWindowTabs.h"

namespace kvx::test::ZentrelWindowSpellingTest {
namespace {

QString currentTab(const QString &report)
{
    const QStringList ribbon = reportLine(report, QStringLiteral("ribbon"));
    return ribbon.size() > 5 ? ribbon[5] : QString();
}

/// The Spelling button's rectangle while it is shown and enabled; empty otherwise.
QRect spellingButton(const QString &report)
{
    const QStringList button = reportLine(report, QStringLiteral("button 335"));
    return button.size() >= 5 && button[4] == QLatin1String("1") ? rectAt(button, 0) : QRect();
}

bool showsDialog(const QString &report, const char *title)
{
    return report.contains(QStringLiteral("\ndialog %1\n").arg(QLatin1String(title)));
}

/// The ticked fields of the spelling dialog's list ("ticks 1036 ..."); none without the line.
QStringList ticks(const QString &report)
{
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("ticks 1036")))
            return line.mid(11).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    return {QStringLiteral("<no list>")};
}

/// The report's undo and redo lines.
QStringList undoLines(const QString &report)
{
    QStringList lines;
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("undo ")) || line.startsWith(QLatin1String("redo ")))
            lines << line;
    return lines;
}

class ZentrelWindowSpelling : public CZentrelWindowFixture
{
protected:
    /// Clicks Spelling on the Review tab; the report once the dialog shows.
    QString OpenSpelling(unsigned long window, const QString &reportFile)
    {
        if (!pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("r")}))
            return {};
        const QString shown = reportWhen(reportFile, [](const QString &text) {
            return currentTab(text) == QLatin1String("current=5") &&
                   !spellingButton(text).isEmpty();
        });
        if (shown.isEmpty())
            return {};
        if (!clickAt(spellingButton(shown).center()))
            return {};
        return reportWhen(reportFile, [](const QString &text) {
            return showsDialog(text, "Spelling") && text.contains(QLatin1String("\nticks 1036"));
        });
    }
};

TEST_F(ZentrelWindowSpelling, SpellingFromTheReviewTabSaysTheCheckerIsNotThereAndKeepsTheTicks)
{
    const QString chart = file(QStringLiteral("chart.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    const QString reportFile = file(QStringLiteral("report.txt"));
    start(chart, reportFile);
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(reportFile, report, window));
    ASSERT_FALSE(isModified(report));
    const QStringList undoBefore = undoLines(report);

    report = OpenSpelling(window, reportFile);
    ASSERT_FALSE(report.isEmpty()) << "Review, Spelling did not open the spelling options";
    EXPECT_TRUE(ticks(report).isEmpty()) << "nothing is ticked at first";
    ASSERT_TRUE(key(QStringLiteral("space")));
    report = reportWhen(reportFile, [](const QString &text) { return !ticks(text).isEmpty(); });
    ASSERT_FALSE(report.isEmpty()) << "Space did not tick the first field";
    const QStringList ticked = ticks(report);
    ASSERT_EQ(ticked.size(), 1);
    ASSERT_TRUE(key(QStringLiteral("Return")));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\nmessage The spelling checker is not available yet"));
    });
    ASSERT_FALSE(report.isEmpty()) << "OK did not say that the checker is not available";
    ASSERT_TRUE(key(QStringLiteral("Return")));
    report = reportWhen(reportFile, [](const QString &text) {
        return !text.contains(QLatin1String("\ndialog "));
    });
    ASSERT_FALSE(report.isEmpty()) << "the message did not close";
    EXPECT_FALSE(isModified(report)) << "the chart is unchanged";
    EXPECT_EQ(undoLines(report), undoBefore) << "no undo step was made";

    // The next run of the same window (by its key, F7) shows the field ticked again; Escape
    // leaves it.
    ASSERT_TRUE(press(window, QStringLiteral("F7")));
    report = reportWhen(reportFile, [](const QString &text) {
        return showsDialog(text, "Spelling") && text.contains(QLatin1String("\nticks 1036"));
    });
    ASSERT_FALSE(report.isEmpty()) << "F7 did not open the spelling options a second time";
    EXPECT_EQ(ticks(report), ticked);
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    report = reportWhen(reportFile, [](const QString &text) {
        return !text.contains(QLatin1String("\ndialog "));
    });
    ASSERT_FALSE(report.isEmpty()) << "Escape did not close the dialog";
    EXPECT_FALSE(isModified(report));
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));
}

} // namespace
} // namespace kvx::test::ZentrelWindowSpellingTest

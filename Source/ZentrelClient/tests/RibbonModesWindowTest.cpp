// The user's road through the View tab's modes and the minimised ribbon in the real program:
// `zentrel chart.ztx` in a window of a virtual X server; Alt, V, D, M (the ribbon's Master
// Page) shows the chart's master page, whose picture differs from the chart's, and Escape shows
// the chart again; Ctrl+F1 minimises the ribbon to its tab row; the window closed as a window
// manager closes it, the next start shows the ribbon minimised again. The program's window
// report says the modes and the ribbon's place; the screen is photographed.

#include "ZentrelWindowFixture.h"

namespace kvx::test::RibbonModesWindowTest {
namespace {

QRect ribbonRect(const QString &report)
{
    const QStringList ribbon = reportLine(report, QStringLiteral("ribbon"));
    return rectAt(ribbon, 0);
}

bool holds(const QString &report, const char *key, const char *field)
{
    return reportLine(report, QLatin1String(key)).contains(QLatin1String(field));
}

class RibbonModesWindow : public CZentrelWindowFixture
{
protected:
    /// The screen's picture of the area below the ribbon (the chart's window).
    QImage chartArea(const QString &report)
    {
        const QRect ribbon = ribbonRect(report);
        const QImage shown = screen();
        if (shown.isNull() || ribbon.isEmpty())
            return {};
        return shown.copy(ribbon.left() + 60, ribbon.bottom() + 40, ribbon.width() - 120, 300);
    }
};

TEST_F(RibbonModesWindow, MasterPageFromTheRibbonAndTheMinimisedRibbonOverARestart)
{
    const QString chart = file(QStringLiteral("chart.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    const QString reportFile = file(QStringLiteral("report.txt"));
    start(chart, reportFile);
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(reportFile, report, window));
    ASSERT_TRUE(holds(report, "ribbonstate", "minimized=0")) << report.toStdString();
    ASSERT_TRUE(holds(report, "modes", "masterpage=0")) << report.toStdString();
    const QRect whole = ribbonRect(report);
    const QImage chartShown = chartArea(report);
    ASSERT_FALSE(chartShown.isNull()) << "the screen could not be photographed";

    // The View tab's Master Page by its key tips.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v"),
                                     QStringLiteral("d"), QStringLiteral("m")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return holds(text, "modes", "masterpage=1");
    });
    ASSERT_FALSE(report.isEmpty()) << "Alt, V, D, M did not show the master page";
    QThread::msleep(500);
    EXPECT_NE(chartArea(report), chartShown) << "the master page shows without the chart's boxes";
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("Escape")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return holds(text, "modes", "masterpage=0");
    });
    ASSERT_FALSE(report.isEmpty()) << "Escape did not leave the master page";

    // Ctrl+F1: the tab row alone.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("ctrl+F1")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return holds(text, "ribbonstate", "minimized=1");
    });
    ASSERT_FALSE(report.isEmpty()) << "Ctrl+F1 did not minimise the ribbon";
    EXPECT_LT(ribbonRect(report).height(), whole.height());

    // Closed as a window manager closes it, the program ends; the next start finds the ribbon
    // minimised.
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));
    const QString again = file(QStringLiteral("again.txt"));
    start(chart, again);
    report = settledReport(again);
    ASSERT_FALSE(report.isEmpty()) << program->readAllStandardError().toStdString();
    EXPECT_TRUE(holds(report, "ribbonstate", "minimized=1")) << report.toStdString();
    EXPECT_LT(ribbonRect(report).height(), whole.height());
}

} // namespace
} // namespace kvx::test::RibbonModesWindowTest

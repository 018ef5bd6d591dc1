// A user's road through the program's real window: a chart tab dragged to a new place with the
// mouse, the chart saved with Ctrl+S, the window closed without a question, the chart opened
// again in its new order; and a window closed with an unsaved change asks first, Cancel keeping
// it open and the file as it was.

#include "ZentrelWindowTabs.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ZentrelWindowRoadTest {

class ZentrelWindowRoad : public CZentrelWindowTabsFixture
{
};

TEST_F(ZentrelWindowRoad, ADraggedTabIsSavedWithTheKeysAndTheChartReopensInItsNewOrder)
{
    const QString chart = file(QStringLiteral("two-charts.ztx"));
    const QString report = file(QStringLiteral("first.txt"));
    QString text;
    ASSERT_TRUE(startedOnTwoCharts(chart, report, text));
    const QStringList before = textsOf(tabsOf(text));
    ASSERT_NE(before[0], before[1]) << text.toStdString();
    ASSERT_FALSE(isModified(text));
    const unsigned long window = windowOf(text);
    ASSERT_NE(window, 0u);

    ASSERT_TRUE(dragSecondTabFirst(tabsOf(text)));
    const QStringList after{before[1], before[0]};
    text = reportWhen(report, [&after](const QString &shown) {
        return textsOf(tabsOf(shown)) == after && isModified(shown);
    });
    ASSERT_FALSE(text.isEmpty()) << "the dragged tab did not move the chart";

    const QByteArray unsaved = bytesOf(chart);
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    text = reportWhen(report, [](const QString &shown) { return !isModified(shown); });
    ASSERT_FALSE(text.isEmpty()) << "Ctrl+S did not save the chart";
    EXPECT_NE(bytesOf(chart), unsaved) << "the file holds the new order";

    // Closed as a window manager closes it: nothing is left to ask, the program ends.
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));

    const QString again = file(QStringLiteral("again.txt"));
    start(chart, again);
    text = reportWithTwoTabs(again);
    ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
    EXPECT_EQ(textsOf(tabsOf(text)), after) << "reopened, the charts keep the order saved";
    EXPECT_FALSE(isModified(text));
}

TEST_F(ZentrelWindowRoad, ClosingWithAnUnsavedChangeAsksFirstAndCancelKeepsTheWindow)
{
    const QString chart = file(QStringLiteral("two-charts.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12, 2));
    const QByteArray saved = bytesOf(chart);

    const QString report = file(QStringLiteral("report.txt"));
    start(chart, report);
    QString text = reportWithTwoTabs(report);
    ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(text);
    ASSERT_TRUE(dragSecondTabFirst(tabsOf(text)));
    text = reportWhen(report, [](const QString &shown) { return isModified(shown); });
    ASSERT_FALSE(text.isEmpty()) << "the dragged tab made no change";

    const std::vector<unsigned long> shownBefore = shownWindows();
    ASSERT_TRUE(askWindowToClose(window));
    // The question is a window of its own.
    unsigned long question = 0;
    QElapsedTimer clock;
    clock.start();
    while (!question && clock.elapsed() < 20000) {
        for (unsigned long shown : shownWindows()) {
            if (std::find(shownBefore.begin(), shownBefore.end(), shown) == shownBefore.end())
                question = shown;
        }
        if (!question)
            QThread::msleep(100);
    }
    ASSERT_NE(question, 0u) << "closing with an unsaved change asked nothing";
    EXPECT_EQ(program->state(), QProcess::Running);

    ASSERT_TRUE(press(question, QStringLiteral("Escape")));
    QThread::msleep(1500);
    EXPECT_EQ(program->state(), QProcess::Running) << "Cancel ended the program";
    const std::vector<unsigned long> shownAfter = shownWindows();
    EXPECT_NE(std::find(shownAfter.begin(), shownAfter.end(), window), shownAfter.end())
        << "Cancel closed the window";
    EXPECT_EQ(std::find(shownAfter.begin(), shownAfter.end(), question), shownAfter.end())
        << "the question stayed open";
    EXPECT_TRUE(isModified(reportWhen(report, [](const QString &) { return true; })));
    EXPECT_EQ(bytesOf(chart), saved) << "Cancel wrote nothing";
}

} // namespace kvx::test::ZentrelWindowRoadTest

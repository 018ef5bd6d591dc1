// The user's road to the chart window's F10 key in the real program: `zentrel chart.ztx` in a
// window of a virtual X server; a click beside the boxes gives the chart window the keys, F10
// shows the chart at half its size (the window report's zoom), and Ctrl+Shift+F10 leaves it
// as it is. Runs only on the xcb platform (ctest's ZentrelClientKeysWindow runs it under a
// virtual X server); elsewhere it is skipped.

#include "ZentrelWindowFixture.h"

#include <QtCore/QRegularExpression>

#include <cmath>

namespace kvx::test::ChartViewKeysWindowTest {
class ChartViewKeysWindow : public CZentrelWindowFixture
{};

TEST_F(ChartViewKeysWindow, F10ShowsTheChartAtHalfItsSize)
{
    const QString chart = file(QStringLiteral("keys.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    const QString report = file(QStringLiteral("report.txt"));
    start(chart, report);
    const QString shown = placedReport(report);
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const QRect area = viewArea(shown);
    ASSERT_FALSE(area.isNull()) << shown.toStdString();
    ASSERT_TRUE(clickBesideBoxes(area));
    QThread::msleep(100);
    const double before = zoomOf(shown);
    ASSERT_GT(before, 0.0) << shown.toStdString();
    ASSERT_GT(std::abs(before - 0.5), 0.01) << "the chart does not open at half its size";

    ASSERT_TRUE(key(QStringLiteral("ctrl+shift+F10")));
    QThread::msleep(800);
    EXPECT_NEAR(zoomOf(settledReport(report)), before, 1e-4) << "Ctrl+Shift+F10 does nothing";

    ASSERT_TRUE(key(QStringLiteral("F10")));
    const QString halved = reportWhen(
        report, [](const QString &text) { return std::abs(zoomOf(text) - 0.5) < 1e-4; }, 20000);
    EXPECT_FALSE(halved.isEmpty()) << "F10 left the zoom at " << zoomOf(settledReport(report));
}

} // namespace kvx::test::ChartViewKeysWindowTest

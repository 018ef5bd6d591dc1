// The user's road to the chart window's F10 key in the real program: `zentrel chart.ztx` in a
// window of a virtual X server; a click beside the boxes gives the chart window the keys, F10
// shows the chart at half its size (the window report's zoom), and Ctrl+Shift+F10 leaves it
// as it is. Runs only on the xcb platform (ctest's ZentrelClientKeysWindow runs it under a
// virtual X server); elsewhere it is skipped.

#include "ZentrelWindowFixture.h"

#include <QtCore/QRegularExpression>

#include <cmath>

namespace kvx::test::ChartViewKeysWindowTest {
namespace {

/// The zoom of the report's "tool 0" line; -1 without one.
double zoomIn(const QString &text)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\ntool 0 (\\d+) zoom=([0-9.]+)")).match(text);
    return match.hasMatch() ? match.captured(2).toDouble() : -1.0;
}

} // namespace

class ChartViewKeysWindow : public CZentrelWindowFixture
{};

TEST_F(ChartViewKeysWindow, F10ShowsTheChartAtHalfItsSize)
{
    const QString chart = file(QStringLiteral("keys.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    const QString report = file(QStringLiteral("report.txt"));
    start(chart, report);
    const QString shown = reportWhen(
        report, [](const QString &text) { return text.contains(QLatin1String("\nbox 0 ")); },
        60000);
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const QRegularExpressionMatch area =
        QRegularExpression(QStringLiteral("\narea 0 (-?\\d+) (-?\\d+) (\\d+) (\\d+)")).match(shown);
    ASSERT_TRUE(area.hasMatch()) << shown.toStdString();
    const int left = area.captured(1).toInt(), top = area.captured(2).toInt();
    const int width = area.captured(3).toInt(), height = area.captured(4).toInt();
    ASSERT_TRUE(
        xdo({QStringLiteral("mousemove"), QString::number(left + width - 8),
             QString::number(top + height - 8), QStringLiteral("click"), QStringLiteral("1")}));
    QThread::msleep(500);
    const double before = zoomIn(shown);
    ASSERT_GT(before, 0.0) << shown.toStdString();
    ASSERT_GT(std::abs(before - 0.5), 0.01) << "the chart does not open at half its size";

    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("ctrl+shift+F10")}));
    QThread::msleep(800);
    EXPECT_NEAR(zoomIn(settledReport(report)), before, 1e-4) << "Ctrl+Shift+F10 does nothing";

    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("F10")}));
    const QString halved = reportWhen(
        report, [](const QString &text) { return std::abs(zoomIn(text) - 0.5) < 1e-4; }, 20000);
    EXPECT_FALSE(halved.isEmpty()) << "F10 left the zoom at " << zoomIn(settledReport(report));
}

} // namespace kvx::test::ChartViewKeysWindowTest

// The editing tools in the real program, on an X server, driven as a user drives them with
// xdotool: the Add Subordinate command three times in a row shows "Create: 3" in the status
// bar's tool pane, and a rectangle dragged with the Zoom Rectangle tool zooms the chart onto
// it, its dotted outline following the pointer while the button is held. The program's window
// report (ZT_WINDOW_REPORT, rewritten while the window lives) tells
// the tool, the zoom and the status panes. Runs only on the xcb platform (ctest's
// ZentrelClientWindow runs it under a virtual X server); elsewhere it is skipped.

#include "ModelTestSupport.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::EditingToolsWindowTest {

class ZentrelWindowTools : public CZentrelWindowFixture
{
protected:
    void start(const QString &chart) { CZentrelWindowFixture::start(chart, report()); }
    QString report() const { return file(QStringLiteral("report.txt")); }
    QString Report() const { return reportText(report()); }
    /// The report once `holds` answers true for it; empty when that does not come within
    /// thirty seconds.
    template <class Holds> QString ReportWhen(Holds holds) const
    {
        return reportWhen(report(), holds);
    }
};

TEST_F(ZentrelWindowTools, AddSubordinateThreeTimesShowsCreateThreeAndADragZoomsOntoIt)
{
    const QString chart = file(QStringLiteral("tools.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    start(chart);
    const QString shown = placedReport(report(), 30000);
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const QRect area = viewArea(shown);
    ASSERT_FALSE(area.isNull()) << shown.toStdString();
    const int left = area.left(), top = area.top(), width = area.width(), height = area.height();
    // A click beside the boxes gives the window the keys and leaves nothing selected, so the
    // position tool's key chooses the tool rather than adding a box to a selected one.
    ASSERT_TRUE(clickBesideBoxes(area));
    QThread::msleep(100);
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(key(QStringLiteral("ctrl+alt+b")));
        QThread::msleep(400);
    }
    const QString counted = ReportWhen([](const QString &text) {
        return text.contains(QLatin1String("\nstatus 101 Create: 3\n"));
    });
    EXPECT_FALSE(counted.isEmpty()) << Report().toStdString();
    EXPECT_TRUE(counted.contains(QLatin1String("\ntool 0 15 "))) << counted.toStdString();

    // The zoom rectangle: its key, then a drag over part of the chart.
    const double before = zoomOf(Report());
    ASSERT_GT(before, 0.0) << Report().toStdString();
    ASSERT_TRUE(key(QStringLiteral("alt+shift+z")));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return text.contains(QLatin1String("\ntool 0 7 "));
                 }).isEmpty())
        << Report().toStdString();
    const int x = left + width / 4, y = top + height / 4;
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(x), QString::number(y)}));
    QThread::msleep(300);
    const QImage beforeDrag = screen();
    ASSERT_FALSE(beforeDrag.isNull()) << "the screen could not be photographed";
    ASSERT_TRUE(xdo({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 4; ++step) {
        QThread::msleep(100);
        ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(x + step * 25),
                             QString::number(y + step * 15)}));
    }
    QThread::msleep(400);
    // While the button is held, the dotted outline follows the pointer: the rectangle's
    // edges (100 x 60 pixels) changed on the screen, its inside did not.
    const QImage dragging = screen();
    ASSERT_FALSE(dragging.isNull());
    const auto changed = [&](int fromX, int fromY, int toX, int toY) {
        int count = 0, all = 0;
        for (int py = fromY; py <= toY; ++py)
            for (int px = fromX; px <= toX; ++px, ++all)
                count += beforeDrag.pixel(px, py) != dragging.pixel(px, py);
        return all ? double(count) / all : 0.0;
    };
    const auto edge = [&](int fromX, int fromY, int toX, int toY) {
        return std::max({changed(fromX, fromY - 1, toX, fromY - 1), changed(fromX, fromY, toX, toY),
                         changed(fromX, fromY + 1, toX, fromY + 1)});
    };
    EXPECT_GT(edge(x + 10, y, x + 90, y), 0.2) << "the top edge";
    EXPECT_GT(edge(x + 10, y + 60, x + 90, y + 60), 0.2) << "the bottom edge, at the pointer";
    EXPECT_LT(changed(x + 30, y + 20, x + 70, y + 40), 0.05) << "the inside is not painted over";
    ASSERT_TRUE(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
    const QString zoomed =
        ReportWhen([before](const QString &text) { return zoomOf(text) > before * 1.5; });
    EXPECT_FALSE(zoomed.isEmpty()) << "zoom stayed " << zoomOf(Report()) << " from " << before;
}

TEST_F(ZentrelWindowTools, APositionToolsKeyOverASelectedBoxAddsItsBoxAtOnce)
{
    const QString chart = file(QStringLiteral("keys.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    start(chart);
    const QString shown = placedReport(report(), 30000);
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const int boxes = drawnBoxes(shown);
    ASSERT_GT(boxes, 0) << shown.toStdString();
    const std::optional<QPoint> box = firstBoxCentre(shown);
    ASSERT_TRUE(box) << shown.toStdString();
    // The box clicked is selected; the key then adds a subordinate to it at once.
    ASSERT_TRUE(clickAt(*box));
    // The select tool's status text follows the selection.
    EXPECT_FALSE(ReportWhen([](const QString &text) { return selectsBoxes(text, 1); }).isEmpty())
        << Report().toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+alt+b")));
    const QString added =
        ReportWhen([boxes](const QString &text) { return drawnBoxes(text) == boxes + 1; });
    EXPECT_FALSE(added.isEmpty()) << Report().toStdString();
}

} // namespace kvx::test::EditingToolsWindowTest

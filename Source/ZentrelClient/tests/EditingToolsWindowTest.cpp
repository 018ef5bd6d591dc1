// The editing tools in the real program, on an X server, driven as a user drives them with
// xdotool: the ribbon's Add Subordinate button clicked three times in a row shows "Create: 3"
// in the status bar's tool pane, and a rectangle dragged with the Zoom Rectangle tool (its
// button on the Insert toolbar) zooms the chart onto it, its dotted outline following the pointer while the
// button is held; a position tool's key adds its box to a selected box at once; on a chart
// opened read-only (another program keeps it open) the ribbon's tool buttons are greyed. The
// program's window report (ZT_WINDOW_REPORT, rewritten while the window lives) tells the
// tool, the zoom and the status panes. Runs only on the xcb platform (ctest's
// ZentrelClientWindow runs it under a virtual X server); elsewhere it is skipped.

#include "ModelTestSupport.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/KeptFile/KeptFile.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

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
    /// A window of the program that was not among `before`, once it shows; 0 when none shows
    /// within twenty seconds.
    unsigned long newWindow(const std::vector<unsigned long> &before)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            for (unsigned long shown : shownWindows())
                if (std::find(before.begin(), before.end(), shown) == before.end())
                    return shown;
            QThread::msleep(100);
        }
        return 0;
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
    // position tool chooses the tool rather than adding a box to a selected one.
    ASSERT_TRUE(clickBesideBoxes(area));
    QThread::msleep(100);
    // The ribbon's Insert tab by its key tips (Escape takes them away), then its Subordinate
    // button clicked three times.
    ASSERT_TRUE(pressInTurn(windowOf(shown), {QStringLiteral("alt"), QStringLiteral("i"),
                                              QStringLiteral("Escape")}));
    const QString insert = ReportWhen([](const QString &text) {
        return !ribbonButton(text, nmCommand::kAddSubordinate).isEmpty();
    });
    ASSERT_FALSE(insert.isEmpty()) << "the Insert tab shows its tool buttons";
    const QRect subordinate = ribbonButton(insert, nmCommand::kAddSubordinate);
    for (int press = 0; press < 3; ++press)
        ASSERT_TRUE(clickAt(subordinate.center()));
    const QString counted = ReportWhen([](const QString &text) {
        return text.contains(QLatin1String("\nstatus 101 Create: 3\n"));
    });
    EXPECT_FALSE(counted.isEmpty()) << Report().toStdString();
    EXPECT_TRUE(counted.contains(QLatin1String("\ntool 0 15 "))) << counted.toStdString();

    // The zoom rectangle: its button on the Insert toolbar, then a drag over part of the
    // chart.
    const double before = zoomOf(Report());
    ASSERT_GT(before, 0.0) << Report().toStdString();
    QString buttons;
    ASSERT_TRUE(clickLine(report(), QStringLiteral("button %1").arg(nmCommand::kZoomRectangle),
                          buttons));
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

TEST_F(ZentrelWindowTools, OnAChartOpenedReadOnlyTheRibbonsToolButtonsAreGreyed)
{
    // The Insert tab's Subordinate and Assistant buttons, enabled or not, in `window`.
    const auto insertButtons = [this](unsigned long window) {
        EXPECT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("i"),
                                         QStringLiteral("Escape")}));
        const QString insert = ReportWhen([](const QString &text) {
            return !ribbonButton(text, 186, false).isEmpty() &&
                   !ribbonButton(text, 185, false).isEmpty();
        });
        EXPECT_FALSE(insert.isEmpty()) << "the Insert tab showed no tool buttons";
        return std::make_pair(!ribbonButton(insert, 186).isEmpty(),
                              !ribbonButton(insert, 185).isEmpty());
    };
    const QString first = file(QStringLiteral("first.ztx"));
    const QString kept = file(QStringLiteral("kept.ztx"));
    ASSERT_TRUE(writeDesignedChart(first, 3));
    ASSERT_TRUE(writeDesignedChart(kept, 4));
    start(first);
    const QString shown = placedReport(report(), 30000);
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(shown);
    EXPECT_EQ(insertButtons(window), std::make_pair(true, true)) << "a chart that may be changed";

    // Another program keeps the second chart open for writing; Ctrl+O opens it, and the user
    // agrees to open it read-only.
    bool readOnly = true;
    const std::unique_ptr<zt::platform::KeptFile> held =
        zt::platform::KeptFile::open(kept, false, readOnly);
    ASSERT_TRUE(held && !readOnly);
    const std::vector<unsigned long> before = shownWindows();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+o")));
    const unsigned long dialog = newWindow(before);
    ASSERT_NE(dialog, 0u) << "Ctrl+O showed no open dialog";
    ASSERT_TRUE(
        xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(dialog)}));
    ASSERT_TRUE(
        xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), kept}));
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral("Return")}));
    const QString asked = ReportWhen([](const QString &text) {
        return text.contains(QLatin1String("\ndialog ")) &&
               text.contains(QLatin1String("\nmessage "));
    });
    ASSERT_FALSE(asked.isEmpty()) << "no question about the chart in use:\n"
                                  << Report().toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return"))) << "Yes: open it read-only";
    const QString opened = ReportWhen([&kept](const QString &text) {
        return text.contains(QLatin1String("documents 2\n")) &&
               text.contains(QStringLiteral(" path=") + kept + QLatin1Char(' '));
    });
    ASSERT_FALSE(opened.isEmpty()) << "the chart in use did not open:\n" << Report().toStdString();
    QThread::msleep(500);
    EXPECT_EQ(insertButtons(window), std::make_pair(false, false)) << "a chart opened read-only";
}

} // namespace kvx::test::EditingToolsWindowTest

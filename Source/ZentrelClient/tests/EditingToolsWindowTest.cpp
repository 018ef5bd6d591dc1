// The editing tools in the real program, on an X server, driven as a user drives them with
// xdotool: the Add Subordinate command three times in a row shows "Create: 3" in the status
// bar's tool pane, and a rectangle dragged with the Zoom Rectangle tool zooms the chart onto
// it. The program's window report (ZT_WINDOW_REPORT, rewritten while the window lives) tells
// the tool, the zoom and the status panes. Runs only on the xcb platform (ctest's
// ZentrelClientWindow runs it under a virtual X server); elsewhere it is skipped.

#include "ZentrelWindowFixture.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "ModelTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace kvx::test::EditingToolsWindowTest {

class ZentrelWindowTools : public CZentrelWindowFixture
{
protected:
    void start(const QString &chart) { CZentrelWindowFixture::start(chart, report()); }
    QString report() const { return file(QStringLiteral("report.txt")); }
    QString Report() const
    {
        QFile in(report());
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    }
    /// The report once `holds` answers true for it; empty when that does not come within
    /// thirty seconds.
    QString ReportWhen(const std::function<bool(const QString &)> &holds) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            const QString text = Report();
            if (holds(text))
                return text;
            QThread::msleep(100);
        }
        return {};
    }
};

/// A designed chart of `boxes` boxes in one flat chart, written by the engine.
bool writeChart(const QString &path, int boxes)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetShape(COrgGenerator::EShape::Flat);
        generator.SetChartCount(1);
        written = generator.Build() == COrgGenerator::EBuild::Built &&
                  XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                   path.toStdWString().c_str(), ftCurrentChart, false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

/// The zoom of the report's "tool 0" line; -1 without one.
double zoomOf(const QString &text)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\ntool 0 (\\d+) zoom=([0-9.]+)")).match(text);
    return match.hasMatch() ? match.captured(2).toDouble() : -1.0;
}

TEST_F(ZentrelWindowTools, AddSubordinateThreeTimesShowsCreateThreeAndADragZoomsOntoIt)
{
    const QString chart = file(QStringLiteral("tools.ztx"));
    ASSERT_TRUE(writeChart(chart, 3));
    start(chart);
    const QString shown =
        ReportWhen([](const QString &text) { return text.contains(QLatin1String("\nbox 0 ")); });
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const QRegularExpressionMatch area =
        QRegularExpression(QStringLiteral("\narea 0 (-?\\d+) (-?\\d+) (\\d+) (\\d+)")).match(shown);
    ASSERT_TRUE(area.hasMatch()) << shown.toStdString();
    const int left = area.captured(1).toInt(), top = area.captured(2).toInt();
    const int width = area.captured(3).toInt(), height = area.captured(4).toInt();
    // A click beside the boxes gives the window the keys and leaves nothing selected, so the
    // position tool's key chooses the tool rather than adding a box to a selected one.
    ASSERT_TRUE(
        xdo({QStringLiteral("mousemove"), QString::number(left + width - 8),
                 QString::number(top + height - 8), QStringLiteral("click"), QStringLiteral("1")}));
    QThread::msleep(500);
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("ctrl+alt+b")}));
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
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("alt+shift+z")}));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return text.contains(QLatin1String("\ntool 0 7 "));
                 }).isEmpty())
        << Report().toStdString();
    const int x = left + width / 4, y = top + height / 4;
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                         QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 4; ++step) {
        QThread::msleep(100);
        ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(x + step * 25),
                             QString::number(y + step * 15)}));
    }
    QThread::msleep(200);
    ASSERT_TRUE(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
    const QString zoomed =
        ReportWhen([before](const QString &text) { return zoomOf(text) > before * 1.5; });
    EXPECT_FALSE(zoomed.isEmpty()) << "zoom stayed " << zoomOf(Report()) << " from " << before;
}

/// The number of boxes of the report's "boxes 0" line; -1 without one.
int boxCountOf(const QString &text)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\nboxes 0 (\\d+)")).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

TEST_F(ZentrelWindowTools, APositionToolsKeyOverASelectedBoxAddsItsBoxAtOnce)
{
    const QString chart = file(QStringLiteral("keys.ztx"));
    ASSERT_TRUE(writeChart(chart, 3));
    start(chart);
    const QString shown =
        ReportWhen([](const QString &text) { return text.contains(QLatin1String("\nbox 0 ")); });
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const int boxes = boxCountOf(shown);
    ASSERT_GT(boxes, 0) << shown.toStdString();
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("\nbox 0 \\d+ (-?\\d+) (-?\\d+) (\\d+) (\\d+) ")).match(shown);
    ASSERT_TRUE(box.hasMatch()) << shown.toStdString();
    // The box clicked is selected; the key then adds a subordinate to it at once.
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"),
                         QString::number(box.captured(1).toInt() + box.captured(3).toInt() / 2),
                         QString::number(box.captured(2).toInt() + box.captured(4).toInt() / 2),
                         QStringLiteral("click"), QStringLiteral("1")}));
    // The select tool's status text follows the selection.
    EXPECT_FALSE(ReportWhen([](const QString &text) {
                     return QRegularExpression(QStringLiteral("\nstatus 101 1 of \\d+ boxes"))
                         .match(text)
                         .hasMatch();
                 }).isEmpty())
        << Report().toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("ctrl+alt+b")}));
    const QString added =
        ReportWhen([boxes](const QString &text) { return boxCountOf(text) == boxes + 1; });
    EXPECT_FALSE(added.isEmpty()) << Report().toStdString();
}

} // namespace kvx::test::EditingToolsWindowTest

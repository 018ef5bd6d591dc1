// A connector segment moved in the real program, in a window of a virtual X server: the user
// clicks the bar that joins a manager's subordinates, drags it 8 pixels down, and the bar is
// drawn there with the rises to the subordinates shorter by as much; Ctrl+Z puts it back. The
// program's window report places each reporting line's segments ("segment" lines: the line's
// owner, the middle of the segment on the screen, whether it is selected, its length). A rise
// clicked and dragged by its end on the bar moves the bar the same way.

#include "ZentrelWindowFixture.h"

#include <cmath>
#include <map>
#include <vector>

namespace kvx::test::ZentrelWindowSegmentsTest {
namespace {

/// Of a subordinate's line, its bar (the segment higher up) and its rise: middle and length.
struct SLine
{
    QPoint bar;
    int barLength = 0;
    bool barSelected = false;
    QPoint rise;
    int riseLength = 0;
    bool riseSelected = false;
};

/// The lines of document 0 made of a bar and a rise, by their owner's id.
std::map<QString, SLine> linesOf(const QString &report)
{
    std::map<QString, std::vector<QStringList>> parts;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 8 && words[0] == QLatin1String("segment") &&
            words[1] == QLatin1String("0"))
            parts[words[2]].push_back(words);
    }
    std::map<QString, SLine> lines;
    for (const auto &[owner, segments] : parts) {
        if (segments.size() != 2)
            continue;
        const auto at = [](const QStringList &w) { return QPoint(w[4].toInt(), w[5].toInt()); };
        const bool firstHigher = at(segments[0]).y() < at(segments[1]).y();
        const QStringList &bar = segments[firstHigher ? 0 : 1];
        const QStringList &rise = segments[firstHigher ? 1 : 0];
        // The bar lies across: its middle is off the rise's line.
        if (at(bar).x() == at(rise).x())
            continue;
        lines[owner] = {at(bar), bar[7].toInt(), bar[6] == QLatin1String("1"), at(rise),
                        rise[7].toInt(), rise[6] == QLatin1String("1")};
    }
    return lines;
}

class ZentrelWindowSegments : public CZentrelWindowFixture
{
protected:
    /// The mouse pressed at `from`, taken `by` pixels down in four moves and released.
    bool DragDown(QPoint from, int by)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()),
                  QString::number(from.y())}))
            return false;
        QThread::msleep(300);
        if (!xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        for (int step = 1; step <= 4; ++step) {
            QThread::msleep(100);
            if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()),
                      QString::number(from.y() + step * by / 4)}))
                return false;
        }
        QThread::msleep(300);
        return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    /// The report once the line of `owner` has its bar `barBy` pixels below `before`'s and its
    /// rise `riseBy` pixels longer (within `slack`); empty when it never has.
    QString ReportWith(const QString &reportFile, const QString &owner, const SLine &before,
                       int barBy, int riseBy, int slack)
    {
        return reportWhen(reportFile, [&](const QString &text) {
            const auto lines = linesOf(text);
            const auto found = lines.find(owner);
            return found != lines.end() &&
                   std::abs(found->second.bar.y() - (before.bar.y() + barBy)) <= slack &&
                   std::abs(found->second.riseLength - (before.riseLength + riseBy)) <= slack;
        });
    }
};

TEST_F(ZentrelWindowSegments, TheBarUnderAManagerDraggedDownMovesThereAndCtrlZPutsItBack)
{
    const QString chart = file(QStringLiteral("segments.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    const QString reportFile = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString report;
    ASSERT_TRUE(openFillingScreen(chart, reportFile, window, report));
    report = settledReport(reportFile);
    ASSERT_FALSE(report.isEmpty());
    const QRect shown = rectAt(reportLine(report, QStringLiteral("area 0")), 0);
    ASSERT_FALSE(shown.isEmpty()) << report.toStdString();
    // A bar long enough to press, with a rise long enough to shorten, in sight.
    QString owner;
    SLine before;
    for (const auto &[id, line] : linesOf(report))
        if (line.barLength >= 30 && line.riseLength >= 12 &&
            shown.adjusted(20, 20, -20, -20).contains(line.bar)) {
            owner = id;
            before = line;
            break;
        }
    ASSERT_FALSE(owner.isEmpty()) << "no bar in sight:\n" << report.toStdString();

    // The click selects the line's bar.
    ASSERT_TRUE(clickAt(before.bar));
    report = reportWhen(reportFile, [&owner](const QString &text) {
        const auto lines = linesOf(text);
        const auto found = lines.find(owner);
        return found != lines.end() && found->second.barSelected;
    });
    ASSERT_FALSE(report.isEmpty()) << "the bar is not selected:\n"
                                   << reportText(reportFile).toStdString();
    QThread::msleep(400); // past a double click

    // Pressed again and dragged 8 pixels down.
    ASSERT_TRUE(DragDown(before.bar, 8));
    report = ReportWith(reportFile, owner, before, 8, -8, 2);
    ASSERT_FALSE(report.isEmpty()) << "the bar is not 8 pixels lower with its rise shorter:\n"
                                   << reportText(reportFile).toStdString();

    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = ReportWith(reportFile, owner, before, 0, 0, 1);
    EXPECT_FALSE(report.isEmpty()) << "Ctrl+Z did not put the bar back:\n"
                                   << reportText(reportFile).toStdString();
}

TEST_F(ZentrelWindowSegments, ARiseDraggedByItsEndOnTheBarMovesTheBarAndCtrlZPutsItBack)
{
    const QString chart = file(QStringLiteral("rises.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    const QString reportFile = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString report;
    ASSERT_TRUE(openFillingScreen(chart, reportFile, window, report));
    report = settledReport(reportFile);
    ASSERT_FALSE(report.isEmpty());
    const QRect shown = rectAt(reportLine(report, QStringLiteral("area 0")), 0);
    ASSERT_FALSE(shown.isEmpty()) << report.toStdString();
    // A rise long enough to click in its middle away from the bar, in sight.
    QString owner;
    SLine before;
    for (const auto &[id, line] : linesOf(report))
        if (line.riseLength >= 12 && shown.adjusted(20, 20, -20, -20).contains(line.rise)) {
            owner = id;
            before = line;
            break;
        }
    ASSERT_FALSE(owner.isEmpty()) << "no rise in sight:\n" << report.toStdString();

    // The click in its middle selects the rise.
    ASSERT_TRUE(clickAt(before.rise));
    report = reportWhen(reportFile, [&owner](const QString &text) {
        const auto lines = linesOf(text);
        const auto found = lines.find(owner);
        return found != lines.end() && found->second.riseSelected;
    });
    ASSERT_FALSE(report.isEmpty()) << "the rise is not selected:\n"
                                   << reportText(reportFile).toStdString();
    QThread::msleep(400); // past a double click

    // Its end on the bar, pressed a pixel down the rise, dragged 6 pixels down: the bar goes
    // with it and the rise is as much shorter.
    ASSERT_TRUE(DragDown(QPoint(before.rise.x(), before.bar.y() + 1), 6));
    report = ReportWith(reportFile, owner, before, 6, -6, 2);
    ASSERT_FALSE(report.isEmpty()) << "the bar is not 6 pixels lower with its rise shorter:\n"
                                   << reportText(reportFile).toStdString();

    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = ReportWith(reportFile, owner, before, 0, 0, 1);
    EXPECT_FALSE(report.isEmpty()) << "Ctrl+Z did not put the bar back:\n"
                                   << reportText(reportFile).toStdString();
}

} // namespace
} // namespace kvx::test::ZentrelWindowSegmentsTest

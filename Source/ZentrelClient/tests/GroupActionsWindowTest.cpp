// A group action in the real program on a virtual X server, driven as a user drives it with
// xdotool: two peer boxes of a designed chart clicked (the second with Shift), the box menu
// opened by a right click, its Action sub-menu and there Demote Left clicked: the frame's
// Undo names "Demote Left" and the boxes stand elsewhere; Ctrl+Z puts
// every box back where it stood and Ctrl+Y where the demotion put it. The window report
// (ZT_WINDOW_REPORT) tells where the boxes are, the menus shown and the Undo text. Runs only
// on the xcb platform (ctest's ZentrelClientGroupActionsWindow runs it under a virtual X
// server); elsewhere it is skipped.

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace kvx::test::GroupActionsWindowTest {
namespace {

class ZentrelWindowGroupActions : public CZentrelWindowFixture
{
protected:
    /// The report's Undo text of the first document; empty without one.
    static QString UndoText(const QString &text)
    {
        return reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' '));
    }
    /// The report once its boxes stand as `boxes`; empty when they did not in time.
    QString Standing(const std::map<long, QRect> &boxes) const
    {
        return reportWhen(report, [&](const QString &text) { return boxesById(text) == boxes; });
    }

    QString report;
};

TEST_F(ZentrelWindowGroupActions, DemoteLeftFromTheBoxMenuIsUndoneAndRedoneByTheKeys)
{
    const QString chart = file(QStringLiteral("groups.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    report = file(QStringLiteral("report.txt"));
    start(chart, report);
    const QString started = settledReport(report);
    ASSERT_FALSE(started.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(started);
    ASSERT_NE(window, 0u) << started.toStdString();
    // The chart fitted to the window (View, Zoom, Fit), every box in sight.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v"),
                                     QStringLiteral("z"), QStringLiteral("f")}));
    QThread::msleep(800);
    const QString shown = reportText(report);
    const std::map<long, QRect> before = boxesById(shown);
    ASSERT_GE(before.size(), 4u) << shown.toStdString();

    // The top box's subordinates stand in the row below it: its two leftmost boxes are peers.
    std::vector<int> rows;
    for (const auto &[id, rect] : before)
        rows.push_back(rect.top());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    ASSERT_GE(rows.size(), 2u) << shown.toStdString();
    std::vector<QRect> row;
    for (const auto &[id, rect] : before)
        if (rect.top() == rows[1])
            row.push_back(rect);
    std::sort(row.begin(), row.end(),
              [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
    ASSERT_GE(row.size(), 2u) << shown.toStdString();
    for (const QRect &box : {row[0], row[1]})
        ASSERT_TRUE(viewArea(shown).contains(box.center())) << shown.toStdString();

    // The two clicked, the second with Shift.
    ASSERT_TRUE(clickBesideBoxes(viewArea(shown)));
    ASSERT_TRUE(clickAt(row[0].center()));
    ASSERT_TRUE(clickAt(row[1].center(), true));
    ASSERT_FALSE(
        reportWhen(report, [](const QString &text) { return selectsBoxes(text, 2); }).isEmpty())
        << reportText(report).toStdString();

    // The box menu by a right click on the second; its Action sub-menu opened by a click, and
    // Demote Left clicked there.
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(row[1].center().x()),
                     QString::number(row[1].center().y()), QStringLiteral("click"),
                     QStringLiteral("3")}));
    QRect item;
    ASSERT_FALSE(reportWhen(report, [&item](const QString &text) {
                     item = menuItem(text, 0, QStringLiteral("&Action"));
                     return !item.isNull();
                 }).isEmpty())
        << "no Action sub-menu shown:\n" << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(item.center()));
    const QString action = reportWhen(report, [&item](const QString &text) {
        item = menuItem(text, nmCommand::kDemoteLeft, QStringLiteral("Demote Left"));
        return !item.isNull();
    });
    ASSERT_FALSE(action.isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(item.center()));
    const QString demoted = reportWhen(report, [](const QString &text) {
        return UndoText(text).contains(QLatin1String("Demote Left"));
    });
    ASSERT_FALSE(demoted.isEmpty()) << "Undo: " << UndoText(reportText(report)).toStdString()
                                    << "\n" << reportText(report).toStdString();
    QThread::msleep(500);
    const std::map<long, QRect> after = boxesById(reportText(report));
    ASSERT_EQ(after.size(), before.size()) << "the same boxes";
    EXPECT_NE(after, before) << "the demoted boxes stand elsewhere";

    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("ctrl+z")}));
    EXPECT_FALSE(Standing(before).isEmpty()) << "Ctrl+Z left the boxes elsewhere:\n"
                                             << reportText(report).toStdString();
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("ctrl+y")}));
    EXPECT_FALSE(Standing(after).isEmpty()) << "Ctrl+Y left the boxes elsewhere:\n"
                                            << reportText(report).toStdString();
}

} // namespace
} // namespace kvx::test::GroupActionsWindowTest

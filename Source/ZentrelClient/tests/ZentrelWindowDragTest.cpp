// Boxes dragged between two windows of one chart in the real program, on an X server, driven
// as a user drives it with xdotool: View › New Window opens a second window on the chart, a
// double click on its title bar lays it over the first one; a box pressed in the second
// window and dragged with the mouse onto a box of the first window is moved below that box
// in one step "Move boxes", which both windows show; the window dropped into becomes the
// active one, and one Ctrl+Z takes the move back. The program's
// window report (ZT_WINDOW_REPORT) tells where the windows and their boxes are. A second road
// holds a box dragged over another box of its window: that box is highlighted and the pointer
// shows the move-below picture until the box is let go there. Runs only on the xcb platform
// (ctest's ZentrelClientDragWindow and ZentrelClientDropPlaceWindow run them under a virtual X
// server).

#include "ZentrelWindowFixture.h"

#include "Panovex/Resources/CommandIds.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace kvx::test::ZentrelWindowDragTest {

/// The frame of chart window `window` of the first document (its "chartwindow" line).
std::optional<QRect> chartWindow(const QString &text, int window, bool *maximized = nullptr)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\nchartwindow 0 %1 (-?\\d+) (-?\\d+) (\\d+) (\\d+) (\\d)")
                               .arg(window))
            .match(text);
    if (!match.hasMatch())
        return std::nullopt;
    if (maximized)
        *maximized = match.captured(5) == QLatin1String("1");
    return QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                 match.captured(4).toInt());
}

/// The part of the main window the first document's chart windows are shown in.
QRect chartWindows(const QString &text)
{
    return rectAt(reportLine(text, QStringLiteral("chartwindows 0")), 0);
}

/// The drawing area of chart window `window` of the first document.
QRect windowArea(const QString &text, int window)
{
    const QRegularExpressionMatch match =
        QRegularExpression(
            QStringLiteral("\nwindowarea 0 %1 (-?\\d+) (-?\\d+) (\\d+) (\\d+)").arg(window))
            .match(text);
    return match.hasMatch() ? QRect(match.captured(1).toInt(), match.captured(2).toInt(),
                                    match.captured(3).toInt(), match.captured(4).toInt())
                            : QRect();
}

/// The boxes chart window `window` of the first document draws, by their ids.
std::map<long, QRect> windowBoxes(const QString &text, int window)
{
    std::map<long, QRect> boxes;
    QRegularExpressionMatchIterator at =
        QRegularExpression(QStringLiteral("\nwindowbox 0 %1 (\\d+) (-?\\d+) (-?\\d+) (\\d+) (\\d+)")
                               .arg(window))
            .globalMatch(text);
    while (at.hasNext()) {
        const QRegularExpressionMatch box = at.next();
        boxes[box.captured(1).toLong()] = QRect(box.captured(2).toInt(), box.captured(3).toInt(),
                                                box.captured(4).toInt(), box.captured(5).toInt());
    }
    return boxes;
}

class ZentrelWindowDrag : public CZentrelWindowFixture
{
protected:
    /// The mouse pressed at `from`, moved in steps to `to` and let go there.
    static ::testing::AssertionResult dragWithMouse(QPoint from, QPoint to)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                  QStringLiteral("mousedown"), QStringLiteral("1")}))
            return ::testing::AssertionFailure() << "no press";
        for (int step = 1; step <= 10; ++step) {
            QThread::msleep(120);
            const QPoint at = from + (to - from) * step / 10;
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                      QString::number(at.y())}))
                return ::testing::AssertionFailure() << "no move";
        }
        QThread::msleep(400);
        if (!xdo({QStringLiteral("mouseup"), QStringLiteral("1")}))
            return ::testing::AssertionFailure() << "no release";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ZentrelWindowDrag, ABoxDraggedIntoAnotherWindowOfItsChartMovesThereAndCtrlZPutsItBack)
{
    const QString chart = file(QStringLiteral("drag.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    const QString report = file(QStringLiteral("report.txt"));
    startFillingScreen(chart, report);
    QString shown;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(report, shown, window));

    // View › New Window: a second window on the chart, maximised as the first.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v"),
                                     QStringLiteral("Escape"), QStringLiteral("Escape")}));
    shown = reportWhen(report, [](const QString &text) {
        return !ribbonButton(text, nmCommand::kWindowNew).isEmpty();
    });
    ASSERT_FALSE(shown.isEmpty()) << "no New Window button: " << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(ribbonButton(shown, nmCommand::kWindowNew).center()));
    shown = reportWhen(report, [](const QString &text) {
        bool maximized = false;
        return chartWindow(text, 1, &maximized) && maximized && !windowBoxes(text, 1).empty();
    });
    ASSERT_FALSE(shown.isEmpty()) << "no second window: " << reportText(report).toStdString();

    // A double click on its title bar gives both windows their own places, one over the other.
    const QRect second = *chartWindow(shown, 1);
    const QPoint title(second.center().x(), second.top() + 8);
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(title.x()),
                     QString::number(title.y()), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")}));
    // Once both windows stand apart: a box wholly in sight in the second window, and a box
    // of the first window whose middle the second leaves in sight.
    long dragged = 0, target = 0;
    QPoint from, onto;
    const auto placed = [&](const QString &text) {
        bool maximized = true;
        const std::optional<QRect> front = chartWindow(text, 1, &maximized);
        if (!front || maximized || !chartWindow(text, 0))
            return false;
        const QRect frontArea =
            windowArea(text, 1).intersected(chartWindows(text)).adjusted(6, 6, -6, -6);
        const QRect backArea =
            windowArea(text, 0).intersected(chartWindows(text)).adjusted(6, 6, -6, -6);
        const std::map<long, QRect> frontBoxes = windowBoxes(text, 1);
        const std::map<long, QRect> backBoxes = windowBoxes(text, 0);
        dragged = target = 0;
        // Not the top box, which has no manager to leave.
        std::map<long, QPoint> draggable, targets;
        for (const auto &[id, rect] : frontBoxes)
            if (id != frontBoxes.begin()->first && frontArea.contains(rect))
                draggable[id] = rect.center();
        for (const auto &[id, rect] : backBoxes)
            if (id != backBoxes.begin()->first && backArea.contains(rect.center()) &&
                !front->adjusted(-4, -4, 4, 4).contains(rect.center()))
                targets[id] = rect.center();
        for (const auto &[id, at] : draggable)
            for (const auto &[other, there] : targets)
                if (id != other && !dragged) {
                    dragged = id, from = at;
                    target = other, onto = there;
                }
        return dragged != 0 && target != 0;
    };
    shown = reportWhen(report, placed);
    ASSERT_FALSE(shown.isEmpty()) << "the windows did not stand apart with boxes in sight: "
                                  << reportText(report).toStdString();
    ASSERT_TRUE(placed(shown));
    // Where the box stands from the top box (the view may scroll a little as the chart
    // changes).
    const auto fromTop = [&](const std::map<long, QRect> &boxes) -> std::optional<QPoint> {
        const auto box = boxes.find(dragged);
        if (boxes.empty() || box == boxes.end())
            return std::nullopt;
        return box->second.topLeft() - boxes.begin()->second.topLeft();
    };
    const QPoint before = *fromTop(windowBoxes(shown, 0));

    // The box dragged with the mouse from the second window onto the box of the first.
    ASSERT_TRUE(dragWithMouse(from, onto))
        << dragged << " at " << from.x() << ',' << from.y() << " onto " << target << " at "
        << onto.x() << ',' << onto.y() << '\n' << shown.toStdString();
    const auto movedBelow = [&](const QString &text, int in) {
        const std::map<long, QRect> boxes = windowBoxes(text, in);
        const auto now = boxes.find(dragged), under = boxes.find(target);
        return now != boxes.end() && under != boxes.end() &&
               now->second.top() > under->second.bottom();
    };
    const QString after = reportWhen(report, [&](const QString &text) {
        return movedBelow(text, 0) && movedBelow(text, 1) &&
               text.contains(QLatin1String("\nundo 0 Undo Move boxes\n")) &&
               QRegularExpression(QStringLiteral("\nchartwindow 0 0 [-0-9 ]+ 1\n"))
                   .match(text)
                   .hasMatch();
    });
    ASSERT_FALSE(after.isEmpty()) << "the box did not move below the other in both windows, "
                                     "the first window active: "
                                  << reportText(report).toStdString();

    // One Ctrl+Z puts it back where it was.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    const QString undone = reportWhen(report, [&](const QString &text) {
        const std::optional<QPoint> now = fromTop(windowBoxes(text, 0));
        return now && (*now - before).manhattanLength() <= 2 &&
               text.contains(QLatin1String("\nredo 0 Redo Move boxes\n"));
    });
    EXPECT_FALSE(undone.isEmpty()) << "Ctrl+Z did not put it back: "
                                   << reportText(report).toStdString();
}

/// The boxes of the first document's view by id ("box 0 <id> <x> <y> <width> <height> ...").
std::map<long, QRect> viewBoxes(const QString &text)
{
    std::map<long, QRect> boxes;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("box") && words[1] == QLatin1String("0"))
            boxes[words[2].toLong()] = QRect(words[3].toInt(), words[4].toInt(), words[5].toInt(),
                                             words[6].toInt());
    }
    return boxes;
}

class ZentrelWindowDropPlace : public ZentrelWindowDrag
{};

TEST_F(ZentrelWindowDropPlace, ABoxHeldOverAnotherHighlightsItWithTheMoveBelowCursor)
{
    const QString chart = file(QStringLiteral("place.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    const QString report = file(QStringLiteral("report.txt"));
    startFillingScreen(chart, report);
    QString shown;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(report, shown, window));
    // Two boxes in sight, neither the top one.
    const QRect area = rectAt(reportLine(shown, QStringLiteral("area 0")), 0).adjusted(6, 6, -6, -6);
    const std::map<long, QRect> boxes = viewBoxes(shown);
    ASSERT_GE(boxes.size(), 3u);
    long dragged = 0, target = 0;
    for (const auto &[id, rect] : boxes) {
        if (id == boxes.begin()->first || !area.contains(rect))
            continue;
        if (!dragged)
            dragged = id;
        else if (!target)
            target = id;
    }
    ASSERT_NE(target, 0) << shown.toStdString();
    const QPoint from = boxes.at(dragged).center();
    const QPoint onto = boxes.at(target).center();
    EXPECT_TRUE(reportLine(shown, QStringLiteral("drophighlight 0")).isEmpty());

    // Pressed on one box and moved in steps onto the middle of the other, the button held.
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(from.x()),
                     QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 10; ++step) {
        QThread::msleep(120);
        const QPoint at = from + (onto - from) * step / 10;
        ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                         QString::number(at.y())}));
    }
    // A last small move over the box, so that the view hears the drag there.
    QThread::msleep(200);
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(onto.x() + 1),
                     QString::number(onto.y())}));
    const QString held = reportWhen(report, [](const QString &text) {
        return !reportLine(text, QStringLiteral("drophighlight 0")).isEmpty();
    });
    ASSERT_TRUE(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
    ASSERT_FALSE(held.isEmpty()) << "no box highlighted under the dragged box: "
                                 << reportText(report).toStdString();
    const QRect highlight = rectAt(reportLine(held, QStringLiteral("drophighlight 0")), 0);
    const QRect box = viewBoxes(held).at(target);
    EXPECT_LE(std::abs(highlight.center().x() - box.center().x()), 6)
        << "the highlight is not on the box under the pointer";
    EXPECT_LE(std::abs(highlight.center().y() - box.center().y()), 6);
    // The box's frame (its drawn rectangle holds its shadow too).
    EXPECT_LE(std::abs(highlight.width() - box.width()), 12) << highlight.width() << " " << box.width();
    EXPECT_LE(std::abs(highlight.height() - box.height()), 12) << highlight.height() << " " << box.height();
    EXPECT_EQ(reportLine(held, QStringLiteral("dropcursor 0")).join(QLatin1Char(' ')),
              QStringLiteral("1057"))
        << "the pointer does not show the move-below picture";

    // Let go there: the box moves below it in one step, the highlight is gone.
    const QString after = reportWhen(report, [](const QString &text) {
        return text.contains(QLatin1String("\nundo 0 Undo Move boxes\n")) &&
               reportLine(text, QStringLiteral("drophighlight 0")).isEmpty();
    });
    ASSERT_FALSE(after.isEmpty()) << reportText(report).toStdString();
    const std::map<long, QRect> moved = viewBoxes(after);
    EXPECT_GT(moved.at(dragged).top(), moved.at(target).bottom()) << "not below the box";
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    EXPECT_FALSE(reportWhen(report, [](const QString &text) {
                     return text.contains(QLatin1String("\nredo 0 Redo Move boxes\n"));
                 }).isEmpty());
}

} // namespace kvx::test::ZentrelWindowDragTest

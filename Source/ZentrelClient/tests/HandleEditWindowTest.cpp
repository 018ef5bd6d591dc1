// A user's road through the real program on an X server, driven with xdotool: a box clicked,
// its corner handle dragged outwards with the mouse, the box larger by the drag and modified;
// Ctrl+S saves it, and the program opened again on the saved file draws the box as large. The
// program's window report (ZT_WINDOW_REPORT) tells the boxes' places on the screen. Runs only
// on the xcb platform (ctest's ZentrelClientHandlesWindow runs it under a virtual X server).
// A box dragged out of the chart's view with the mouse and let go over a row of the tree
// panel moves below that row's position; Ctrl+Z puts it back.

#include "ModelTestSupport.h"
#include "ZentrelWindowFixture.h"
#include "ZentrelWindowTabs.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <optional>

namespace kvx::test::HandleEditWindowTest {

/// The screen rectangle of box `id` of the first chart in the report; none without it.
std::optional<QRect> boxRect(const QString &text, const QString &id)
{
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("\nbox 0 %1 (-?\\d+) (-?\\d+) (\\d+) (\\d+) ").arg(id))
            .match(text);
    if (!box.hasMatch())
        return std::nullopt;
    return QRect(box.captured(1).toInt(), box.captured(2).toInt(), box.captured(3).toInt(),
                 box.captured(4).toInt());
}

/// The id of the first box of the first chart lying wholly in the view's area; empty for none.
QString boxInSight(const QString &text)
{
    const QRect inside = viewArea(text).adjusted(80, 8, -8, -8);
    QRegularExpressionMatchIterator boxes =
        QRegularExpression(QStringLiteral("\nbox 0 (\\d+) (-?\\d+) (-?\\d+) (\\d+) (\\d+) "))
            .globalMatch(text);
    while (boxes.hasNext()) {
        const QRegularExpressionMatch box = boxes.next();
        const QRect rect(box.captured(2).toInt(), box.captured(3).toInt(), box.captured(4).toInt(),
                         box.captured(5).toInt());
        if (inside.contains(rect))
            return box.captured(1);
    }
    return {};
}

/// A row of the tree panel as the window report gives it: its position, where it is drawn.
struct STreeRow
{
    long id = 0;
    QRect rect;
};

std::vector<STreeRow> treeRowsOf(const QString &report)
{
    std::vector<STreeRow> rows;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("treerow") && words[1].toLong())
            rows.push_back({words[1].toLong(), rectAt(words, 2)});
    }
    return rows;
}

/// The row of position `id` and the one drawn right above it; false without them.
bool rowAndAbove(const QString &report, long id, STreeRow &row, STreeRow &above)
{
    const std::vector<STreeRow> rows = treeRowsOf(report);
    for (std::size_t at = 1; at < rows.size(); ++at)
        if (rows[at].id == id) {
            row = rows[at];
            above = rows[at - 1];
            return true;
        }
    return false;
}

class ZentrelWindowHandles : public CZentrelWindowFixture
{
protected:
    /// Presses the mouse at `from`, moves it in steps to `to` and lets go there.
    static ::testing::AssertionResult dragWithMouse(QPoint from, QPoint to)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                  QStringLiteral("mousedown"), QStringLiteral("1")}))
            return ::testing::AssertionFailure() << "the press failed";
        for (int step = 1; step <= 10; ++step) {
            QThread::msleep(120);
            const QPoint at = from + (to - from) * step / 10;
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                      QString::number(at.y())}))
                return ::testing::AssertionFailure() << "a move failed";
        }
        QThread::msleep(300);
        if (!xdo({QStringLiteral("mouseup"), QStringLiteral("1")}))
            return ::testing::AssertionFailure() << "the release failed";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ZentrelWindowHandles, ABoxResizedByItsCornerHandleIsSavedAndReopensAsLarge)
{
    const QString chart = file(QStringLiteral("handles.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    const QString report = file(QStringLiteral("report.txt"));
    start(chart, report);
    QString text = placedReport(report, 30000);
    ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
    const QString id = boxInSight(text);
    ASSERT_FALSE(id.isEmpty()) << text.toStdString();
    const QRect before = *boxRect(text, id);
    const unsigned long window = windowOf(text);

    ASSERT_TRUE(clickAt(before.center()));
    ASSERT_FALSE(
        reportWhen(report, [](const QString &shown) { return selectsBoxes(shown, 1); }).isEmpty())
        << reportText(report).toStdString();
    // The top-left corner handle sits on the box's corner (its shadow falls to the lower
    // right); dragged up and to the left, the box grows both ways.
    const int x = before.left() + 1, y = before.top() + 1;
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                     QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 4; ++step) {
        QThread::msleep(120);
        ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(x - step * 15),
                         QString::number(y - step * 8)}));
    }
    QThread::msleep(200);
    ASSERT_TRUE(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
    text = reportWhen(report, [&](const QString &shown) {
        const std::optional<QRect> now = boxRect(shown, id);
        return now && now->width() >= before.width() + 45 &&
               now->height() >= before.height() + 20 && isModified(shown);
    });
    ASSERT_FALSE(text.isEmpty()) << "the box did not grow: " << reportText(report).toStdString();
    const int wider = boxRect(text, id)->width();
    const int taller = boxRect(text, id)->height();
    EXPECT_LE(wider, before.width() + 66) << "by what the handle moved";
    EXPECT_LE(taller, before.height() + 40);

    const QByteArray unsaved = bytesOf(chart);
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    ASSERT_FALSE(
        reportWhen(report, [](const QString &shown) { return !isModified(shown); }).isEmpty())
        << "Ctrl+S did not save the chart";
    EXPECT_NE(bytesOf(chart), unsaved);
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));

    const QString again = file(QStringLiteral("again.txt"));
    start(chart, again);
    const QString reopened = placedReport(again, 30000);
    ASSERT_FALSE(reopened.isEmpty()) << program->readAllStandardError().toStdString();
    const std::optional<QRect> saved = boxRect(reopened, id);
    ASSERT_TRUE(saved) << reopened.toStdString();
    EXPECT_NEAR(saved->width(), wider, 2) << "the saved chart keeps the size";
    EXPECT_NEAR(saved->height(), taller, 2);
}

TEST_F(ZentrelWindowHandles, ABoxDraggedOntoAnotherMovesThereCtrlZPutsItBackAndWithCtrlItIsCopied)
{
    const QString chart = file(QStringLiteral("drag.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 4));
    const QString report = file(QStringLiteral("report.txt"));
    startFillingScreen(chart, report);
    // The report once the window has its size and the four boxes are in sight.
    const QString text = reportWhen(report, [](const QString &shown) {
        return viewArea(shown).width() > 800 && boxCentres(shown).size() >= 4;
    });
    ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(text);
    // The last box in sight dragged onto the one before it.
    QStringList ids;
    QRegularExpressionMatchIterator boxes =
        QRegularExpression(QStringLiteral("\nbox 0 (\\d+) ")).globalMatch(text);
    while (boxes.hasNext())
        ids << boxes.next().captured(1);
    const QRect inside = viewArea(text);
    QStringList seen;
    for (const QString &id : ids)
        if (const std::optional<QRect> rect = boxRect(text, id);
            rect && inside.adjusted(4, 4, -4, -4).contains(rect->center()))
            seen << id;
    ASSERT_GE(seen.size(), 3) << text.toStdString();
    const QString moved = seen.last(), target = seen[seen.size() - 2];
    const QRect from = *boxRect(text, moved), onto = *boxRect(text, target);

    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(from.center().x()),
                     QString::number(from.center().y() + 2), QStringLiteral("mousedown"),
                     QStringLiteral("1")}));
    const QPoint to(onto.center().x(), onto.center().y() + 2);
    for (int step = 1; step <= 8; ++step) {
        QThread::msleep(120);
        const QPoint at = from.center() + (to - from.center()) * step / 8;
        ASSERT_TRUE(
            xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
    }
    QThread::msleep(300);
    ASSERT_TRUE(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
    // Moved below the box it was dropped on, in one step "Move boxes".
    const QString after = reportWhen(report, [&](const QString &shown) {
        const std::optional<QRect> now = boxRect(shown, moved);
        const std::optional<QRect> under = boxRect(shown, target);
        return now && under && now->top() > under->bottom() &&
               shown.contains(QLatin1String("\nundo 0 Undo Move boxes\n"));
    });
    ASSERT_FALSE(after.isEmpty()) << "the box did not move: " << reportText(report).toStdString();

    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    EXPECT_FALSE(reportWhen(report,
                            [&](const QString &shown) {
                                const std::optional<QRect> now = boxRect(shown, moved);
                                return now && *now == from &&
                                       shown.contains(QLatin1String("\nredo 0 Redo Move boxes\n"));
                            })
                     .isEmpty())
        << "Ctrl+Z did not put it back: " << reportText(report).toStdString();

    // With Ctrl held at the drop the box is copied there ("Paste"): one box more, the dragged
    // one still there.
    const int drawn = drawnBoxes(reportText(report));
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(from.center().x()),
                     QString::number(from.center().y() + 2), QStringLiteral("mousedown"),
                     QStringLiteral("1")}));
    for (int step = 1; step <= 8; ++step) {
        QThread::msleep(120);
        const QPoint at = from.center() + (to - from.center()) * step / 8;
        ASSERT_TRUE(
            xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
        if (step == 4) {
            ASSERT_TRUE(xdo({QStringLiteral("keydown"), QStringLiteral("ctrl")}));
        }
    }
    QThread::msleep(300);
    ASSERT_TRUE(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
    ASSERT_TRUE(xdo({QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    EXPECT_FALSE(reportWhen(report,
                            [&](const QString &shown) {
                                return drawnBoxes(shown) == drawn + 1 && boxRect(shown, moved) &&
                                       shown.contains(QLatin1String("\nundo 0 Undo Paste\n"));
                            })
                     .isEmpty())
        << "Ctrl did not copy the box: " << reportText(report).toStdString();
}

TEST_F(ZentrelWindowHandles, ABoxDraggedOutOfTheViewOntoATreeRowMovesBelowItAndCtrlZPutsItBack)
{
    const QString chart = file(QStringLiteral("tree-drag.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    const QString report = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report, window, text));
    // The View tab's Tree button opens the panel beside the chart.
    ASSERT_TRUE(clickViewTabButton(window, report, 33188)) << "the View tab shows no Tree button";
    text = reportWhen(report, [](const QString &shown) {
        return treeRowsOf(shown).size() >= 4 && boxCentres(shown).size() >= 4;
    });
    ASSERT_FALSE(text.isEmpty()) << "the tree panel shows no rows: "
                                 << reportText(report).toStdString();
    // The last row's box (a subordinate of the top box), in sight in the chart, dragged onto
    // the row of another subordinate: it becomes that one's subordinate.
    const std::vector<STreeRow> rows = treeRowsOf(text);
    const STreeRow dragged = rows.back(), onto = rows[1];
    ASSERT_NE(dragged.id, onto.id);
    ASSERT_EQ(dragged.rect.left(), onto.rect.left()) << "two rows on one level";
    const std::optional<QRect> box = boxRect(text, QString::number(dragged.id));
    ASSERT_TRUE(box && viewArea(text).contains(box->center())) << text.toStdString();
    const int drawn = drawnBoxes(text);
    ASSERT_TRUE(dragWithMouse(box->center() + QPoint(0, 2), onto.rect.center()));

    const auto under = [&](const QString &shown) {
        STreeRow row, above;
        return rowAndAbove(shown, dragged.id, row, above) && above.id == onto.id &&
               row.rect.left() > above.rect.left();
    };
    text = reportWhen(report, [&](const QString &shown) {
        return under(shown) && shown.contains(QLatin1String("\nundo 0 Undo Edit Tree\n"));
    });
    ASSERT_FALSE(text.isEmpty()) << "the box did not move below the row: "
                                 << reportText(report).toStdString();
    const std::optional<QRect> movedBox = boxRect(text, QString::number(dragged.id));
    const std::optional<QRect> target = boxRect(text, QString::number(onto.id));
    ASSERT_TRUE(movedBox && target);
    EXPECT_GT(movedBox->top(), target->bottom()) << "the chart shows it below its new manager";
    EXPECT_EQ(drawnBoxes(text), drawn) << "moved, not copied";

    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    text = reportWhen(report, [&](const QString &shown) {
        const std::vector<STreeRow> now = treeRowsOf(shown);
        return !under(shown) && !now.empty() && now.back().id == dragged.id &&
               now.back().rect.left() == onto.rect.left() &&
               shown.contains(QLatin1String("\nredo 0 Redo Edit Tree\n"));
    });
    EXPECT_FALSE(text.isEmpty()) << "Ctrl+Z did not put it back: "
                                 << reportText(report).toStdString();
}

} // namespace kvx::test::HandleEditWindowTest

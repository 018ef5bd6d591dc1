// A user's road through the tree panel in the program's real window: the panel opened from the
// ribbon's View tab, a row clicked (its box becomes the chart's selection), a name typed into
// the row with F2 and Return (the row and the box show it), and Ctrl+Z (the old name is back
// in the row); a box clicked in the chart (its row is selected), "Level 2" picked in the level
// box and Print Preview on the panel's toolbar (the preview window opens showing the outline's
// dotted lines; Escape closes it); a row dragged with the mouse onto another manager's row (the
// box moves there, Ctrl+Z puts it back).

#include "FilePrintQueue.h"
#include "TreeDottedLines.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::TreePanelWindowTest {

/// A row of the tree panel as the window report gives it.
struct STreeRow
{
    long id = 0;
    QRect rect;
    bool selected = false;
    QString text;
};

std::vector<STreeRow> treeRowsOf(const QString &report)
{
    std::vector<STreeRow> rows;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() < 7 || words[0] != QLatin1String("treerow"))
            continue;
        rows.push_back({words[1].toLong(), rectAt(words, 2), words[6] == QLatin1String("1"),
                        words.mid(7).join(QLatin1Char(' '))});
    }
    return rows;
}

/// The chart's boxes: position and place on the screen.
std::map<long, QRect> boxesOf(const QString &report)
{
    std::map<long, QRect> boxes;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("box") && words[1] == QLatin1String("0"))
            boxes[words[2].toLong()] = rectAt(words, 3);
    }
    return boxes;
}

/// The name the chart's box of position `id` shows; empty without the box.
QString boxNameOf(const QString &report, long id)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("box") &&
            words[1] == QLatin1String("0") && words[2].toLong() == id)
            return words.mid(7).join(QLatin1Char(' '));
    }
    return {};
}

/// The place of the tree panel's toolbar button of `command`; empty without one.
QRect treeButtonOf(const QString &report, unsigned command, bool *enabled = nullptr)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("treebutton") &&
            words[1].toUInt() == command) {
            if (enabled)
                *enabled = words[6] == QLatin1String("1");
            return rectAt(words, 2);
        }
    }
    return {};
}

/// The manager of each position as the tree panel's rows show it.
std::map<long, long> treeParentsOf(const QString &report)
{
    std::map<long, long> parents;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() == 3 && words[0] == QLatin1String("treeparent"))
            parents[words[1].toLong()] = words[2].toLong();
    }
    return parents;
}

QString selectedIn(const QString &report)
{
    return reportLine(report, QStringLiteral("selected")).mid(1).join(QLatin1Char(' '));
}

class ZentrelWindowTree : public CZentrelWindowFixture
{
protected:
    static bool typeText(const QString &text)
    {
        return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    }
    /// Presses the left button at `from`, moves in steps to `to` and lets go there.
    static ::testing::AssertionResult dragWithMouse(const QPoint &from, const QPoint &to)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                  QStringLiteral("mousedown"), QStringLiteral("1")}))
            return ::testing::AssertionFailure() << "the press failed";
        // A first short move starts the drag; the program takes the pointer before the rest.
        QThread::msleep(300);
        xdo({QStringLiteral("mousemove"), QString::number(from.x() + 12), QString::number(from.y())});
        QThread::msleep(500);
        for (int step = 1; step <= 12; ++step) {
            QThread::msleep(100);
            const QPoint at = from + (to - from) * step / 12;
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                      QString::number(at.y())}))
                return ::testing::AssertionFailure() << "a move failed";
        }
        QThread::msleep(600);
        if (!xdo({QStringLiteral("mouseup"), QStringLiteral("1")}))
            return ::testing::AssertionFailure() << "the release failed";
        QThread::msleep(400);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ZentrelWindowTree, ARowClickedSelectsItsBoxAndItsNameTypedIsUndoneByCtrlZ)
{
    const QString chart = file(QStringLiteral("tree.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    const QString report = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report, window, text));

    // Alt, V: the View tab; its Tree button opens the panel.
    ASSERT_TRUE(clickViewTabButton(window, report, 33188)) << "the View tab shows no Tree button";
    text = reportWhen(report, [](const QString &shown) { return treeRowsOf(shown).size() >= 2; });
    ASSERT_FALSE(text.isEmpty()) << "the tree panel shows no rows";

    // A click on the second row: its box is the chart's selection.
    const STreeRow row = treeRowsOf(text)[1];
    ASSERT_NE(row.id, 0);
    ASSERT_TRUE(clickAt(row.rect.center()));
    text = reportWhen(report, [&row](const QString &shown) {
        return selectedIn(shown) == QString::number(row.id);
    });
    ASSERT_FALSE(text.isEmpty()) << "the clicked row's box is not selected in the chart";

    // F2, a new name, Return: the row shows it; Ctrl+Z gives the old one back.
    ASSERT_TRUE(keysInTurn({QStringLiteral("F2"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(typeText(QStringLiteral("Orla Tree")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const auto named = [&row](const QString &name) {
        return [&row, name](const QString &shown) {
            for (const STreeRow &now : treeRowsOf(shown))
                if (now.id == row.id)
                    return now.text == name;
            return false;
        };
    };
    text = reportWhen(report, named(QStringLiteral("Orla Tree")));
    ASSERT_FALSE(text.isEmpty()) << "the row does not show the typed name";
    EXPECT_TRUE(text.contains(QLatin1String(" modified=1\n")));
    const QString boxBefore = boxNameOf(text, row.id);
    EXPECT_TRUE(boxBefore.contains(QLatin1String("Orla Tree")))
        << "the chart's box shows " << boxBefore.toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    text = reportWhen(report, named(row.text));
    EXPECT_FALSE(text.isEmpty()) << "Ctrl+Z did not give the row its old name back";
    EXPECT_FALSE(boxNameOf(text, row.id).contains(QLatin1String("Orla Tree")))
        << "Ctrl+Z did not give the box its old name back";
}

TEST_F(ZentrelWindowTree, ABoxClickedShowsItsRowAndPrintPreviewOpensAtLevelTwo)
{
    CFilePrintQueue queues;
    QString why;
    ASSERT_TRUE(queues.Started(&why)) << why.toStdString();
    cupsServer = queues.Socket();
    const QString chart = file(QStringLiteral("tree-road.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    const QString report = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report, window, text));
    ASSERT_TRUE(clickViewTabButton(window, report, 33188)) << "the View tab shows no Tree button";
    text = reportWhen(report, [](const QString &shown) { return treeRowsOf(shown).size() >= 4; });
    ASSERT_FALSE(text.isEmpty()) << "the tree panel shows no rows";

    // A box clicked in the chart, off its texts: its row is the selected one.
    const std::vector<STreeRow> rows = treeRowsOf(text);
    const std::map<long, QRect> boxes = boxesOf(text);
    // (a box shown whole on the screen, of a row not selected)
    const QRect screenArea(0, 0, 1280, 800);
    STreeRow clicked;
    for (const STreeRow &row : rows)
        if (!row.selected && boxes.count(row.id) && screenArea.contains(boxes.at(row.id)))
            clicked = row;
    ASSERT_NE(clicked.id, 0) << "no box of a row shows whole";
    ASSERT_TRUE(clickAt(boxes.at(clicked.id).topLeft() + QPoint(4, 4)));
    text = reportWhen(report, [&clicked](const QString &shown) {
        for (const STreeRow &row : treeRowsOf(shown))
            if (row.selected != (row.id == clicked.id))
                return false;
        return selectedIn(shown) == QString::number(clicked.id);
    });
    ASSERT_FALSE(text.isEmpty()) << "the clicked box's row is not the one selected";

    // "Level 2" in the level box.
    text = reportWithLine(report, QStringLiteral("treelevelbox"));
    ASSERT_FALSE(text.isEmpty()) << "no level box";
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("treelevelbox")), 0).center()));
    QThread::msleep(500);
    ASSERT_TRUE(keysInTurn({QStringLiteral("Home"), QStringLiteral("Down"), QStringLiteral("Return")}));
    text = reportWhen(report, [](const QString &shown) {
        return reportLine(shown, QStringLiteral("treelevel")).join(QLatin1Char(' ')) ==
               QLatin1String("Level 2");
    });
    ASSERT_FALSE(text.isEmpty()) << "Level 2 was not picked";

    // Print Preview on the panel's toolbar (on with a default printer): the preview window.
    bool enabled = false;
    const QRect preview = treeButtonOf(text, 13053, &enabled);
    ASSERT_FALSE(preview.isEmpty()) << "no Print Preview button";
    ASSERT_TRUE(enabled) << "Print Preview off with a default printer";
    ASSERT_TRUE(clickAt(preview.center()));
    text = reportWithLine(report, QStringLiteral("gridpreview"));
    ASSERT_FALSE(text.isEmpty()) << "Print Preview opened no preview";
    EXPECT_FALSE(rectAt(reportLine(text, QStringLiteral("gridpreview")), 0).isEmpty());

    // At 100 % and scrolled to the page's top: the outline's dotted lines show there.
    text = reportWithLine(report, QStringLiteral("gridpreviewzoom"));
    ASSERT_FALSE(text.isEmpty()) << "the preview shows no zoom box";
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("gridpreviewzoom")), 0).center()));
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(typeText(QStringLiteral("100")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [](const QString &shown) {
        return reportLine(shown, QStringLiteral("gridpreviewzoom")).value(4).startsWith(
            QLatin1String("100"));
    });
    ASSERT_FALSE(text.isEmpty()) << "the preview did not zoom to 100 %";
    const QRect pages = rectAt(reportLine(text, QStringLiteral("gridpreviewpages")), 0);
    ASSERT_FALSE(pages.isEmpty());
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(pages.center().x()),
                     QString::number(pages.center().y()), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("20"), QStringLiteral("4")}));
    QThread::msleep(800);
    const QImage shot = screen();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GE(dottedColumns(shot, pages), 1) << "the preview shows no dotted outline";
    // Its focus in the zoom box, Escape closes the preview.
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    EXPECT_FALSE(reportWhen(report, [](const QString &now) {
                     return reportLine(now, QStringLiteral("gridpreview")).isEmpty();
                 }).isEmpty())
        << "the preview stayed open";
}

TEST_F(ZentrelWindowTree, ARowDraggedOntoAnotherManagersRowMovesItsBoxThereAndCtrlZPutsItBack)
{
    const QString chart = file(QStringLiteral("tree-drag.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    const QString report = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report, window, text));
    ASSERT_TRUE(clickViewTabButton(window, report, 33188)) << "the View tab shows no Tree button";
    text = reportWhen(report, [](const QString &shown) { return treeRowsOf(shown).size() >= 4; });
    ASSERT_FALSE(text.isEmpty()) << "the tree panel shows no rows";

    // The last row shown and, as the target, a row of another position that is not its
    // manager (the boxes under the top box have no rows below them at first).
    const std::vector<STreeRow> rows = treeRowsOf(text);
    const std::map<long, long> before = treeParentsOf(text);
    const STreeRow moved = rows.back();
    ASSERT_TRUE(before.count(moved.id)) << "the last row has no manager";
    STreeRow target;
    for (const STreeRow &row : rows)
        if (row.id != 0 && row.id != moved.id && row.id != before.at(moved.id) &&
            before.count(row.id) && before.at(row.id) != 0)
            target = row;
    ASSERT_NE(target.id, 0) << "no row of another manager";

    const std::map<long, QRect> boxesBefore = boxesOf(text);
    ASSERT_TRUE(dragWithMouse(moved.rect.center(), target.rect.center()));
    text = reportWhen(report, [&](const QString &shown) {
        const std::map<long, long> now = treeParentsOf(shown);
        return now.count(moved.id) && now.at(moved.id) == target.id;
    });
    ASSERT_FALSE(text.isEmpty()) << "the dragged row's box did not move below the target: "
                                 << reportText(report).toStdString();
    EXPECT_TRUE(text.contains(QLatin1String(" modified=1\n")));
    EXPECT_EQ(treeRowsOf(text).size(), rows.size()) << "a move adds and loses no row";
    // The chart draws the box in its new place, below the target's box.
    const std::map<long, QRect> boxesAfter = boxesOf(
        reportWhen(report, [&](const QString &shown) {
            const std::map<long, QRect> now = boxesOf(shown);
            return now.count(moved.id) && boxesBefore.count(moved.id) &&
                   now.at(moved.id) != boxesBefore.at(moved.id);
        }));
    ASSERT_TRUE(boxesAfter.count(moved.id) && boxesAfter.count(target.id))
        << "the chart does not draw the box elsewhere";
    EXPECT_GT(boxesAfter.at(moved.id).top(), boxesAfter.at(target.id).bottom())
        << "the box is not drawn below its new manager";

    // One Ctrl+Z: the box is back under its manager.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    text = reportWhen(report, [&](const QString &shown) {
        const std::map<long, long> now = treeParentsOf(shown);
        return now.count(moved.id) && now.at(moved.id) == before.at(moved.id);
    });
    EXPECT_FALSE(text.isEmpty()) << "Ctrl+Z did not put the box back";
}

} // namespace kvx::test::TreePanelWindowTest

// The program zentrel in a real window on an X server, driven with the pointer as a user
// drives it (xdotool): a right click on empty chart space shows the chart's context menu, in
// which no item is greyed but Undo and Redo, which are always there; Escape closes it. A box
// clicked and then right-clicked shows the box's own menu, nothing greyed in it. The
// program's window report lists the menu shown (ZT_WINDOW_REPORT's "menu" and "item" lines).
// Runs only on the xcb platform (ctest's ZentrelClientMenuWindow runs it under a virtual X
// server); elsewhere it is skipped.

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <vector>

namespace kvx::test::ContextMenuWindowTest {

class ContextMenuWindow : public CZentrelWindowFixture
{
};

/// The rectangles the lines of `kind` for document 0 give ("area 0 x y w h",
/// "box 0 <position> x y w h ...").
std::vector<QRect> rectsOf(const QString &report, const QString &kind)
{
    std::vector<QRect> rects;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        const int at = kind == QLatin1String("box") ? 3 : 2;
        if (words.size() >= at + 4 && words[0] == kind && words[1] == QLatin1String("0"))
            rects.emplace_back(words[at].toInt(), words[at + 1].toInt(), words[at + 2].toInt(),
                               words[at + 3].toInt());
    }
    return rects;
}

/// What a user sees of the menu the report lists: its title, its commands, and what is wrong
/// with it (an item greyed other than Undo and Redo, a separator leading, doubled or ending).
struct SMenuSeen
{
    QString title;
    QList<unsigned> commands;
    int items = 0;
    QStringList faults;
};

SMenuSeen menuSeen(const QString &report)
{
    SMenuSeen seen;
    QString previous = QStringLiteral("menu");
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("menu ")))
            seen.title = line.mid(5);
        if (!line.startsWith(QLatin1String("item ")))
            continue;
        ++seen.items;
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.value(1) == QLatin1String("separator")) {
            if (previous == QLatin1String("separator") || previous == QLatin1String("menu"))
                seen.faults << QStringLiteral("a separator leads or doubles");
            previous = words[1];
            continue;
        }
        previous = QStringLiteral("item");
        const unsigned command = words.value(1).toUInt();
        seen.commands << command;
        if (command != nmCommand::kEditUndo && command != nmCommand::kEditRedo &&
            words.value(2) != QLatin1String("1"))
            seen.faults << QStringLiteral("greyed: ") + line;
    }
    if (previous == QLatin1String("separator"))
        seen.faults << QStringLiteral("a separator ends the menu");
    return seen;
}

TEST_F(ContextMenuWindow, ARightClickOnEmptyChartSpaceShowsOnlyWhatCanBeDoneWithUndoAndRedo)
{
    const QString chart = file(QStringLiteral("generated.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    const QString report = file(QStringLiteral("report.txt"));
    start(chart, report);
    const QString placed = placedReport(report);
    ASSERT_FALSE(placed.isEmpty()) << program->readAllStandardError().toStdString();
    const std::vector<QRect> areas = rectsOf(placed, QStringLiteral("area"));
    ASSERT_EQ(areas.size(), 1u) << placed.toStdString();
    const std::vector<QRect> boxes = rectsOf(placed, QStringLiteral("box"));
    // Empty chart space: a point of the chart's window clear of every box.
    QPoint empty;
    bool found = false;
    for (int y = areas[0].top() + 5; !found && y < areas[0].bottom() - 5; y += 10)
        for (int x = areas[0].left() + 5; !found && x < areas[0].right() - 5; x += 10) {
            bool clear = true;
            for (const QRect &box : boxes)
                clear = clear && !box.adjusted(-12, -12, 12, 12).contains(x, y);
            if (clear)
                empty = QPoint(x, y), found = true;
        }
    ASSERT_TRUE(found);
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(empty.x()),
                         QString::number(empty.y()), QStringLiteral("click"),
                         QStringLiteral("3")}))
        << "xdotool could not click";
    const QString shown = reportWhen(
        report, [](const QString &text) { return text.contains(QLatin1String("\nmenu ")); }, 20000);
    ASSERT_FALSE(shown.isEmpty()) << "no menu was shown";
    const SMenuSeen seen = menuSeen(shown);
    EXPECT_TRUE(seen.faults.empty()) << seen.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(seen.items, 2);
    EXPECT_TRUE(seen.commands.contains(nmCommand::kEditUndo)) << shown.toStdString();
    EXPECT_TRUE(seen.commands.contains(nmCommand::kEditRedo));
    EXPECT_TRUE(key(QStringLiteral("Escape")));
}

TEST_F(ContextMenuWindow, ABoxClickedThenRightClickedShowsTheBoxsOwnMenu)
{
    const QString chart = file(QStringLiteral("generated.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    const QString report = file(QStringLiteral("report.txt"));
    start(chart, report);
    const QString placed = placedReport(report);
    ASSERT_FALSE(placed.isEmpty()) << program->readAllStandardError().toStdString();
    const std::vector<QRect> boxes = rectsOf(placed, QStringLiteral("box"));
    ASSERT_GE(boxes.size(), 2u) << placed.toStdString();
    // A box below the top one, at its middle.
    const QPoint at = boxes[1].center();
    const QString x = QString::number(at.x()), y = QString::number(at.y());
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), x, y, QStringLiteral("click"),
                     QStringLiteral("1")}));
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), x, y, QStringLiteral("click"),
                     QStringLiteral("3")}));
    const QString shown = reportWhen(
        report, [](const QString &text) { return text.contains(QLatin1String("\nmenu ")); }, 20000);
    ASSERT_FALSE(shown.isEmpty()) << "no menu was shown";
    const SMenuSeen seen = menuSeen(shown);
    EXPECT_EQ(seen.title, QStringLiteral("Box Context")) << shown.toStdString();
    EXPECT_TRUE(seen.faults.empty()) << seen.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(seen.commands.contains(nmCommand::kEditCopy)) << shown.toStdString();
    EXPECT_TRUE(seen.commands.contains(nmCommand::kBoxProperties));
    EXPECT_FALSE(seen.commands.contains(nmCommand::kEditUndo)) << "not the menu of the selection";
    EXPECT_TRUE(key(QStringLiteral("Escape")));
}

} // namespace kvx::test::ContextMenuWindowTest

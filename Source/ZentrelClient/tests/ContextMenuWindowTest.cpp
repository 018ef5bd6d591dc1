// The program zentrel in a real window on an X server, driven with the pointer as a user
// drives it (xdotool): a right click on empty chart space shows the chart's context menu, in
// which no item is greyed but Undo and Redo, which are always there; Escape closes it. The
// program's window report lists the menu shown (ZT_WINDOW_REPORT's "menu" and "item" lines).
// Runs only on the xcb platform (ctest's ZentrelClientMenuWindow runs it under a virtual X
// server); elsewhere it is skipped.

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <gtest/gtest.h>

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
    int items = 0;
    bool undo = false, redo = false;
    QString previous = QStringLiteral("menu");
    for (const QString &line : shown.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("item ")))
            continue;
        ++items;
        const QStringList words = line.split(QLatin1Char(' '));
        ASSERT_GE(words.size(), 2);
        if (words[1] == QLatin1String("separator")) {
            EXPECT_NE(previous, QStringLiteral("separator")) << "no separator leads or doubles";
            previous = words[1];
            continue;
        }
        previous = QStringLiteral("item");
        const unsigned command = words[1].toUInt();
        undo = undo || command == nmCommand::kEditUndo;
        redo = redo || command == nmCommand::kEditRedo;
        if (command != nmCommand::kEditUndo && command != nmCommand::kEditRedo) {
            EXPECT_EQ(words.value(2), QStringLiteral("1")) << "greyed: " << line.toStdString();
        }
    }
    EXPECT_NE(previous, QStringLiteral("separator")) << "no separator ends the menu";
    EXPECT_GE(items, 2);
    EXPECT_TRUE(undo) << shown.toStdString();
    EXPECT_TRUE(redo);
    EXPECT_TRUE(key(QStringLiteral("Escape")));
}

} // namespace kvx::test::ContextMenuWindowTest

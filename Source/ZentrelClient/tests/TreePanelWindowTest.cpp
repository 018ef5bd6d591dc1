// A user's road through the tree panel in the program's real window: the panel opened from the
// ribbon's View tab, a row clicked (its box becomes the chart's selection), a name typed into
// the row with F2 and Return (the row and the box show it), and Ctrl+Z (the old name is back
// in the row); a box clicked in the chart (its row is selected), "Level 2" picked in the level
// box and Print Preview on the panel's toolbar (the preview window opens; Escape closes it).

#include "FilePrintQueue.h"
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
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    text = reportWhen(report, named(row.text));
    EXPECT_FALSE(text.isEmpty()) << "Ctrl+Z did not give the row its old name back";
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
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    EXPECT_FALSE(reportWhen(report, [](const QString &now) {
                     return reportLine(now, QStringLiteral("gridpreview")).isEmpty();
                 }).isEmpty())
        << "the preview stayed open";
}

} // namespace kvx::test::TreePanelWindowTest

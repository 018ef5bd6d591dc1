// A user's road through the tree panel in the program's real window: the panel opened from the
// ribbon's View tab, a row clicked (its box becomes the chart's selection), a name typed into
// the row with F2 and Return (the row and the box show it), and Ctrl+Z (the old name is back
// in the row).

#include "ZentrelWindowFixture.h"

#include <gtest/gtest.h>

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

} // namespace kvx::test::TreePanelWindowTest

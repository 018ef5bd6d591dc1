// A user's road through a chart tab's menu in the program's real window: the first chart
// renamed (its tab shows the new name, Ctrl+Z gives the old one back and Ctrl+Shift+Z the new
// one again), the second chart deleted after the question, the file saved with Ctrl+S and
// opened again with the one renamed chart.

#include "ZentrelWindowTabs.h"

#include <gtest/gtest.h>

namespace kvx::test::ZentrelWindowChartTabsTest {

class ZentrelWindowChartTabs : public CZentrelWindowTabsFixture
{
protected:
    /// Opens the menu of `tab` with the right button and chooses its item `item` (0: the
    /// first) with the keys.
    bool chooseFromTabMenu(const STab &tab, int item)
    {
        const QPoint at = tab.rect.center();
        if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}) ||
            !xdo({QStringLiteral("click"), QStringLiteral("3")}))
            return false;
        QThread::msleep(500); // the menu shows
        QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")};
        for (int down = 0; down <= item; ++down)
            keys << QStringLiteral("Down");
        keys << QStringLiteral("Return");
        return xdo(keys);
    }
    static bool typeText(const QString &text)
    {
        return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    }
};

TEST_F(ZentrelWindowChartTabs, ATabRenamedAndAnotherChartDeletedAreUndoneSavedAndReopened)
{
    const QString chart = file(QStringLiteral("two-charts.ztx"));
    const QString report = file(QStringLiteral("first.txt"));
    QString text;
    ASSERT_TRUE(startedOnTwoCharts(chart, report, text));
    const unsigned long window = windowOf(text);
    const QStringList names = textsOf(tabsOf(text));
    ASSERT_EQ(names, (QStringList{QStringLiteral("Region 1"), QStringLiteral("Region 2")}));

    // Rename Chart..., the third item: the dialog opens with the name selected.
    ASSERT_TRUE(chooseFromTabMenu(tabsOf(text)[0], 2));
    QThread::msleep(800);
    ASSERT_TRUE(typeText(QStringLiteral("Head office")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const QStringList renamed{QStringLiteral("Head office"), QStringLiteral("Region 2")};
    text = reportWhen(report, [&renamed](const QString &shown) {
        return textsOf(tabsOf(shown)) == renamed && isModified(shown);
    });
    ASSERT_FALSE(text.isEmpty()) << "the tab does not show the new name";

    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    text = reportWhen(report,
                      [&names](const QString &shown) { return textsOf(tabsOf(shown)) == names; });
    ASSERT_FALSE(text.isEmpty()) << "Ctrl+Z did not give the old name back";
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+shift+z")));
    text = reportWhen(report, [&renamed](const QString &shown) {
        return textsOf(tabsOf(shown)) == renamed;
    });
    ASSERT_FALSE(text.isEmpty()) << "Ctrl+Shift+Z did not rename the chart again";

    // Delete Chart, the second item, and OK to the question.
    ASSERT_TRUE(chooseFromTabMenu(tabsOf(text)[1], 1));
    QThread::msleep(800);
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const QStringList left{QStringLiteral("Head office")};
    text = reportWhen(report,
                      [&left](const QString &shown) { return textsOf(tabsOf(shown)) == left; });
    ASSERT_FALSE(text.isEmpty()) << "the second chart was not deleted";

    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    text = reportWhen(report, [](const QString &shown) { return !isModified(shown); });
    ASSERT_FALSE(text.isEmpty()) << "Ctrl+S did not save the chart";
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));

    const QString again = file(QStringLiteral("again.txt"));
    start(chart, again);
    text = reportWhen(again, [&left](const QString &shown) {
        return textsOf(tabsOf(shown)) == left && shown.contains(QLatin1String("\nbox 0 "));
    });
    EXPECT_FALSE(text.isEmpty()) << "reopened, the file holds the one renamed chart";
}

} // namespace kvx::test::ZentrelWindowChartTabsTest

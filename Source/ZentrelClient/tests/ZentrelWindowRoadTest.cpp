// A user's road through the program's real window: a chart tab dragged to a new place with the
// mouse, the chart saved with Ctrl+S, the window closed without a question, the chart opened
// again in its new order; and a window closed with an unsaved change asks first, Cancel keeping
// it open and the file as it was.

#include "ZentrelWindowFixture.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ZentrelWindowRoadTest {

/// A chart tab of document 0 as the window report gives it.
struct STab
{
    QString text;
    QRect rect;
};

/// The chart tabs of document 0 in their order (the insert page left out), each with its
/// place on the screen once the report gives it.
std::vector<STab> tabsOf(const QString &report)
{
    std::vector<STab> tabs;
    std::vector<QRect> places;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 4 && words[0] == QLatin1String("tab") && words[1] == QLatin1String("0") &&
            words[3] != QLatin1String("[insert]"))
            tabs.push_back({words.mid(3).join(QLatin1Char(' ')), {}});
        else if (words.size() == 7 && words[0] == QLatin1String("tabrect") &&
                 words[1] == QLatin1String("0"))
            places.emplace_back(words[3].toInt(), words[4].toInt(), words[5].toInt(),
                                words[6].toInt());
    }
    for (std::size_t i = 0; i < tabs.size() && i < places.size(); ++i)
        tabs[i].rect = places[i];
    return tabs;
}

bool isModified(const QString &report)
{
    return report.contains(QLatin1String(" modified=1\n"));
}

unsigned long windowOf(const QString &report)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("window ")))
            return line.mid(7).toULong();
    }
    return 0;
}

QStringList textsOf(const std::vector<STab> &tabs)
{
    QStringList texts;
    for (const STab &tab : tabs)
        texts << tab.text;
    return texts;
}

QByteArray bytesOf(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

class ZentrelWindowRoad : public CZentrelWindowFixture
{
protected:
    /// The report once it shows two chart tabs in their places, the window filling the
    /// screen: the virtual server has no window manager to maximise it as the program asks,
    /// so the test does (the chart then has its room beside the docked start page).
    QString reportWithTwoTabs(const QString &report)
    {
        const auto twoTabs = [](const QString &text) {
            const std::vector<STab> tabs = tabsOf(text);
            return tabs.size() == 2 && !tabs[0].rect.isEmpty() && !tabs[1].rect.isEmpty() &&
                   text.contains(QLatin1String("\nbox 0 "));
        };
        const QString first = reportWhen(report, twoTabs);
        const QString window = QString::number(windowOf(first));
        if (first.isEmpty() ||
            !xdo({QStringLiteral("windowmove"), window, QStringLiteral("0"), QStringLiteral("0")}) ||
            !xdo({QStringLiteral("windowsize"), window, QStringLiteral("1280"),
                  QStringLiteral("800")}))
            return {};
        return reportWhen(report, [twoTabs](const QString &text) {
            return twoTabs(text) && tabsOf(text)[0].rect.top() > 600;
        });
    }
    /// Drags the second tab with the mouse onto the left part of the first one.
    bool dragSecondTabFirst(const std::vector<STab> &tabs)
    {
        const QPoint from = tabs[1].rect.center();
        const QPoint to(tabs[0].rect.left() + 4, tabs[0].rect.center().y());
        auto at = [](const QPoint &point) {
            return QStringList{QStringLiteral("mousemove"), QString::number(point.x()),
                               QString::number(point.y())};
        };
        if (!xdo(at(from)) || !xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        // In steps, as a hand moves: the tab row follows the pointer once it passed the drag
        // distance.
        for (int step = 1; step <= 8; ++step) {
            const QPoint between = from + (to - from) * step / 8;
            if (!xdo(at(between)))
                return false;
            QThread::msleep(40);
        }
        return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    /// Gives `window` the keys and presses `keys` there.
    static bool press(unsigned long window, const QString &keys)
    {
        return xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                    QString::number(window)}) &&
               xdo({QStringLiteral("key"), keys});
    }
};

TEST_F(ZentrelWindowRoad, ADraggedTabIsSavedWithTheKeysAndTheChartReopensInItsNewOrder)
{
    const QString chart = file(QStringLiteral("two-charts.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12, 2));

    const QString report = file(QStringLiteral("first.txt"));
    start(chart, report);
    QString text = reportWithTwoTabs(report);
    ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
    const QStringList before = textsOf(tabsOf(text));
    ASSERT_NE(before[0], before[1]) << text.toStdString();
    ASSERT_FALSE(isModified(text));
    const unsigned long window = windowOf(text);
    ASSERT_NE(window, 0u);

    ASSERT_TRUE(dragSecondTabFirst(tabsOf(text)));
    const QStringList after{before[1], before[0]};
    text = reportWhen(report, [&after](const QString &shown) {
        return textsOf(tabsOf(shown)) == after && isModified(shown);
    });
    ASSERT_FALSE(text.isEmpty()) << "the dragged tab did not move the chart";

    const QByteArray unsaved = bytesOf(chart);
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    text = reportWhen(report, [](const QString &shown) { return !isModified(shown); });
    ASSERT_FALSE(text.isEmpty()) << "Ctrl+S did not save the chart";
    EXPECT_NE(bytesOf(chart), unsaved) << "the file holds the new order";

    // Closed as a window manager closes it: nothing is left to ask, the program ends.
    ASSERT_TRUE(askWindowToClose(window));
    ASSERT_TRUE(program->waitForFinished(30000)) << "the window asked something or stayed open";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0) << program->readAllStandardError().toStdString();
    program.reset();

    const QString again = file(QStringLiteral("again.txt"));
    start(chart, again);
    text = reportWithTwoTabs(again);
    ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
    EXPECT_EQ(textsOf(tabsOf(text)), after) << "reopened, the charts keep the order saved";
    EXPECT_FALSE(isModified(text));
}

TEST_F(ZentrelWindowRoad, ClosingWithAnUnsavedChangeAsksFirstAndCancelKeepsTheWindow)
{
    const QString chart = file(QStringLiteral("two-charts.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12, 2));
    const QByteArray saved = bytesOf(chart);

    const QString report = file(QStringLiteral("report.txt"));
    start(chart, report);
    QString text = reportWithTwoTabs(report);
    ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(text);
    ASSERT_TRUE(dragSecondTabFirst(tabsOf(text)));
    text = reportWhen(report, [](const QString &shown) { return isModified(shown); });
    ASSERT_FALSE(text.isEmpty()) << "the dragged tab made no change";

    const std::vector<unsigned long> shownBefore = shownWindows();
    ASSERT_TRUE(askWindowToClose(window));
    // The question is a window of its own.
    unsigned long question = 0;
    QElapsedTimer clock;
    clock.start();
    while (!question && clock.elapsed() < 20000) {
        for (unsigned long shown : shownWindows()) {
            if (std::find(shownBefore.begin(), shownBefore.end(), shown) == shownBefore.end())
                question = shown;
        }
        if (!question)
            QThread::msleep(100);
    }
    ASSERT_NE(question, 0u) << "closing with an unsaved change asked nothing";
    EXPECT_EQ(program->state(), QProcess::Running);

    ASSERT_TRUE(press(question, QStringLiteral("Escape")));
    QThread::msleep(1500);
    EXPECT_EQ(program->state(), QProcess::Running) << "Cancel ended the program";
    const std::vector<unsigned long> shownAfter = shownWindows();
    EXPECT_NE(std::find(shownAfter.begin(), shownAfter.end(), window), shownAfter.end())
        << "Cancel closed the window";
    EXPECT_EQ(std::find(shownAfter.begin(), shownAfter.end(), question), shownAfter.end())
        << "the question stayed open";
    EXPECT_TRUE(isModified(reportWhen(report, [](const QString &) { return true; })));
    EXPECT_EQ(bytesOf(chart), saved) << "Cancel wrote nothing";
}

} // namespace kvx::test::ZentrelWindowRoadTest

// The spacing dialog in the real program, on an X server, driven with xdotool as a user drives
// it: the top box of a designed chart clicked, the Home tab's Spacing button clicked, an
// inch typed into the manager and co-worker spacings, Alt+A for "Entire chart", Enter: the
// boxes stand elsewhere and the chart is modified; one Ctrl+Z puts them back where they stood.
// The window report (ZT_WINDOW_REPORT) gives the places of the boxes and of the button. Runs
// only on the xcb platform (ctest's ZentrelClientSpacingWindow runs it under a virtual X
// server); elsewhere it is skipped.

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <iterator>
#include <map>

namespace kvx::test::SpacingWindowTest {

/// The rectangles of the report's first chart's boxes by their position's id.
std::map<long, QRect> shownBoxes(const QString &report)
{
    std::map<long, QRect> boxes;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("box 0 ")))
            continue;
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7)
            boxes[words[2].toLong()] = rectAt(words, 3);
    }
    return boxes;
}

class ZentrelWindowSpacing : public CZentrelWindowFixture
{
protected:
    static bool click(QPoint at)
    {
        return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
    }
};

TEST_F(ZentrelWindowSpacing, SpacingForTheEntireChartMovesTheBoxesAndCtrlZPutsThemBack)
{
    const QString chart = file(QStringLiteral("spacing.ztx"));
    const QString reportFile = file(QStringLiteral("report.txt"));
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    ASSERT_TRUE(openSettled(chart, reportFile, report, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    QThread::msleep(500);
    const std::map<long, QRect> before = shownBoxes(settledReport(reportFile));
    ASSERT_EQ(before.size(), 3u) << reportText(reportFile).toStdString();
    auto top = before.begin();
    for (auto it = before.begin(); it != before.end(); ++it)
        if (it->second.top() < top->second.top())
            top = it;

    ASSERT_TRUE(click(top->second.center()));
    report = reportWhen(reportFile, [&](const QString &text) {
        return text.contains(QStringLiteral("\nselected 0 %1\n").arg(top->first));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // The Home tab's Spacing, enabled with a box selected.
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QStringLiteral("\nribbonbutton %1 ").arg(nmCommand::kChartSpacing));
    });
    const QStringList button =
        reportLine(report, QStringLiteral("ribbonbutton %1").arg(nmCommand::kChartSpacing));
    ASSERT_GE(button.size(), 5) << reportText(reportFile).toStdString();
    ASSERT_EQ(button[4], QStringLiteral("1")) << "Spacing enabled";
    ASSERT_TRUE(click(rectAt(button, 0).center()));
    QThread::msleep(1200);

    // The first edit has the focus: an inch in each manager and co-worker spacing (Tab from
    // edit to edit), Alt+A for the entire chart, Enter for OK.
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("1")}));
    for (int next = 0; next < 3; ++next) {
        ASSERT_TRUE(key(QStringLiteral("Tab")));
        ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("1")}));
    }
    ASSERT_TRUE(key(QStringLiteral("alt+a")));
    QThread::msleep(200);
    ASSERT_TRUE(key(QStringLiteral("Return")));
    report = reportWhen(reportFile, [&](const QString &text) {
        return text.contains(QLatin1String(" modified=1")) && shownBoxes(text) != before &&
               shownBoxes(text).size() == before.size();
    });
    ASSERT_FALSE(report.isEmpty()) << "the boxes moved: " << reportText(reportFile).toStdString();

    // Back in the window (empty paper clicked), one Ctrl+Z.
    const QRect last = std::prev(shownBoxes(report).end())->second;
    ASSERT_TRUE(click(QPoint(last.center().x(), last.bottom() + 120)));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = reportWhen(reportFile, [&](const QString &text) { return shownBoxes(text) == before; });
    EXPECT_FALSE(report.isEmpty()) << "Ctrl+Z put them back: " << reportText(reportFile).toStdString();
}

} // namespace kvx::test::SpacingWindowTest

// The page's parts edited in the real program, in a window of a virtual X server: the select
// tool's drag of the inner (left) edge of the header's right part makes the part wider by the
// drag; on the master page (View › Master Page) a margin line dragged 40 pixels inwards gives
// that margin 40 pixels more and leaves the others; Ctrl+Z puts each back. The program's
// window report places the title and the header and footer parts ("pagepart" lines) and the
// chart's area and page edges ("pageedges"), in screen pixels.

#include "ZentrelWindowFixture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kvx::test::ZentrelWindowPagePartsTest {
namespace {

/// The place of page part `type` of the first chart (x, y, width, height); empty without one.
QRect pagePart(const QString &report, int type)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() == 7 && words[0] == QLatin1String("pagepart") &&
            words[1] == QLatin1String("0") && words[2].toInt() == type)
            return QRect(words[3].toInt(), words[4].toInt(), words[5].toInt(), words[6].toInt());
    }
    return {};
}

/// The first chart's area and page edges (chart left, top, right, bottom, then the page's);
/// empty without them.
std::vector<int> pageEdges(const QString &report)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() == 10 && words[0] == QLatin1String("pageedges") &&
            words[1] == QLatin1String("0")) {
            std::vector<int> edges;
            for (int i = 2; i < 10; ++i)
                edges.push_back(words[i].toInt());
            return edges;
        }
    }
    return {};
}

/// The four margins (left, top, right, bottom) in pixels from the page edges.
std::vector<int> marginsOf(const std::vector<int> &e)
{
    if (e.size() != 8)
        return {};
    return {e[0] - e[4], e[1] - e[5], e[6] - e[2], e[7] - e[3]};
}

using ZentrelWindowPageParts = CZentrelWindowFixture;

TEST_F(ZentrelWindowPageParts, TheHeadersRightPartDraggedWiderAndCtrlZPutsItBack)
{
    const QString chart = file(QStringLiteral("header.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    const QString reportFile = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString report;
    ASSERT_TRUE(openFillingScreen(chart, reportFile, window, report));
    report = settledReport(reportFile);
    ASSERT_FALSE(report.isEmpty());
    const QRect right = pagePart(report, 3);
    ASSERT_TRUE(right.isValid() && right.height() >= 2) << report.toStdString();
    const int width = right.width();

    // The press on the part's inner edge, a drag of 120 pixels to the left, the release.
    const int x = right.left(), y = right.top() + right.height() / 2;
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(x), QString::number(y)}))
        << x << ' ' << y << '\n' << report.toStdString();
    QThread::msleep(300);
    ASSERT_TRUE(xdo({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 4; ++step) {
        QThread::msleep(100);
        ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(x - step * 30),
                         QString::number(y)}));
    }
    QThread::msleep(300);
    ASSERT_TRUE(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
    report = reportWhen(reportFile, [width](const QString &text) {
        return std::abs(pagePart(text, 3).width() - (width + 120)) <= 2;
    });
    ASSERT_FALSE(report.isEmpty()) << "the part is not 120 pixels wider:\n"
                                   << reportText(reportFile).toStdString();

    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = reportWhen(reportFile, [width](const QString &text) {
        return std::abs(pagePart(text, 3).width() - width) <= 1;
    });
    EXPECT_FALSE(report.isEmpty()) << "Ctrl+Z did not give the part its width back:\n"
                                   << reportText(reportFile).toStdString();
}

TEST_F(ZentrelWindowPageParts, OnTheMasterPageAMarginLineDraggedInSetsThatMarginAndCtrlZPutsItBack)
{
    const QString chart = file(QStringLiteral("margins.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    const QString reportFile = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString report;
    ASSERT_TRUE(openFillingScreen(chart, reportFile, window, report));
    ASSERT_FALSE(settledReport(reportFile).isEmpty());
    // View › Master Page.
    ASSERT_TRUE(clickViewTabButton(window, reportFile, 32991));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String(" masterpage=1")) && pageEdges(text).size() == 8;
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    report = settledReport(reportFile);
    const std::vector<int> edges = pageEdges(report);
    ASSERT_EQ(edges.size(), 8u) << report.toStdString();
    const std::vector<int> before = marginsOf(edges);
    // The area on the screen: a margin line in sight, pressed and dragged 40 pixels inwards.
    const QRect shown = rectAt(reportLine(report, QStringLiteral("area 0")), 0);
    ASSERT_FALSE(shown.isEmpty()) << report.toStdString();
    const QRect inside = shown.adjusted(10, 10, -10, -10);
    const int midX = (std::max(edges[0], inside.left()) + std::min(edges[2], inside.right())) / 2;
    const int midY = (std::max(edges[1], inside.top()) + std::min(edges[3], inside.bottom())) / 2;
    struct Line
    {
        QPoint at;
        QPoint by;
    };
    const Line lines[] = {{{edges[0], midY}, {40, 0}},
                          {{midX, edges[1]}, {0, 40}},
                          {{edges[2] - 1, midY}, {-40, 0}},
                          {{midX, edges[3] - 1}, {0, -40}}};
    int side = 0;
    while (side < 4 && !inside.contains(lines[side].at))
        ++side;
    ASSERT_LT(side, 4) << "no margin line in sight:\n" << report.toStdString();
    const QPoint from = lines[side].at, by = lines[side].by;
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(from.x()),
                     QString::number(from.y())}));
    QThread::msleep(300);
    ASSERT_TRUE(xdo({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 4; ++step) {
        QThread::msleep(100);
        const QPoint to = from + by * step / 4;
        ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(to.x()),
                         QString::number(to.y())}));
    }
    QThread::msleep(300);
    ASSERT_TRUE(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
    report = reportWhen(reportFile, [&](const QString &text) {
        const std::vector<int> now = marginsOf(pageEdges(text));
        return now.size() == 4 && std::abs(now[std::size_t(side)] - before[std::size_t(side)] - 40) <= 2;
    });
    ASSERT_FALSE(report.isEmpty()) << "margin " << side << " did not take the drag:\n"
                                   << reportText(reportFile).toStdString();
    const std::vector<int> after = marginsOf(pageEdges(report));
    for (int other = 0; other < 4; ++other) {
        if (other != side) {
            EXPECT_NEAR(after[std::size_t(other)], before[std::size_t(other)], 1) << other;
        }
    }

    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = reportWhen(reportFile, [&](const QString &text) {
        const std::vector<int> now = marginsOf(pageEdges(text));
        return now.size() == 4 && std::abs(now[std::size_t(side)] - before[std::size_t(side)]) <= 1;
    });
    EXPECT_FALSE(report.isEmpty()) << "Ctrl+Z did not put the margin back:\n"
                                   << reportText(reportFile).toStdString();
}

} // namespace
} // namespace kvx::test::ZentrelWindowPagePartsTest

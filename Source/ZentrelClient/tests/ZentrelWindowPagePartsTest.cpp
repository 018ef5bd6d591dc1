// The page header's right part widened in the real program, in a window of a virtual X server:
// the select tool's drag of the part's inner (left) edge makes the part wider by the drag,
// Ctrl+Z gives it its width back. The program's window report places the title and the six
// header and footer parts ("pagepart" lines, screen pixels).

#include "ZentrelWindowFixture.h"

#include <cstdlib>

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

} // namespace
} // namespace kvx::test::ZentrelWindowPagePartsTest

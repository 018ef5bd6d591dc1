// A user's road through the start page of the program's real window: its "new chart" link
// clicked makes a second chart, its sample charts link shows the samples dialog, and a sample
// chart's link there opens that chart as a third document; the main window stays enabled. A
// box made bold and the chart saved with Ctrl+S: the main window disabled while the chart is
// written and enabled again after.

#include "ZentrelWindowFixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace kvx::test::ZentrelWindowStartPageTest {

class ZentrelWindowStartPage : public CZentrelWindowFixture
{
protected:
    /// The screen point of the first shown link that starts with `link` and holds `holding`.
    static bool linkAt(const QString &report, const QString &link, const QString &holding,
                       QPoint &at)
    {
        for (const QString &line : report.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("welcomelink ") + link) || !line.contains(holding))
                continue;
            const QStringList words = line.split(QLatin1Char(' '));
            at = QPoint(words.at(words.size() - 2).toInt(), words.back().toInt());
            return true;
        }
        return false;
    }
    /// Clicks `at` on the screen.
    static bool click(const QPoint &at)
    {
        return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}) &&
               xdo({QStringLiteral("click"), QStringLiteral("1")});
    }
};

TEST_F(ZentrelWindowStartPage, ItsLinksMakeAChartShowTheSamplesAndOpenASample)
{
    const QString first = file(QStringLiteral("first.ztx"));
    ASSERT_TRUE(writeDesignedChart(first, 12, 1));
    const QString report = file(QStringLiteral("report.txt"));
    start(first, report);
    QString text = reportWhen(report, [](const QString &shown) {
        return shown.contains(QLatin1String("documents 1\n")) &&
               shown.contains(QLatin1String("welcomelink panel app:cmdnew "));
    }, 60000);
    ASSERT_FALSE(text.isEmpty()) << "the start page shows its links";
    const QStringList disabled = reportLine(text, QStringLiteral("maindisabled"));
    ASSERT_EQ(disabled.size(), 1);
    const QString after = QString::number(disabled.front().toInt() + 1);
    // A box made bold (Ctrl+B) and the chart written (Ctrl+S): the window disabled while it
    // writes, enabled again after.
    const unsigned long window = windowOf(text);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(fillScreen(window));
    text = placedReport(report);
    const std::vector<QPoint> boxes = boxCentres(text);
    ASSERT_FALSE(boxes.empty()) << text.toStdString();
    ASSERT_TRUE(clickAt(boxes.front()));
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+b")));
    text = reportWhen(report, [](const QString &shown) {
        return shown.contains(QLatin1String(" modified=1\n"));
    }, 30000);
    ASSERT_FALSE(text.isEmpty()) << "Ctrl+B changed nothing";
    const QDateTime written = QFileInfo(first).lastModified();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    text = reportWhen(report, [&after](const QString &shown) {
        return reportLine(shown, QStringLiteral("maindisabled")) == QStringList{after} &&
               shown.contains(QLatin1String(" modified=0\n"));
    }, 30000);
    ASSERT_FALSE(text.isEmpty()) << "Ctrl+S wrote the chart with the window disabled";
    EXPECT_TRUE(text.contains(QLatin1String("\nmainenabled 1\n")));
    EXPECT_GT(QFileInfo(first).lastModified(), written);
    QPoint at;
    ASSERT_TRUE(linkAt(text, QStringLiteral("panel app:cmdnew"), QString(), at));
    ASSERT_TRUE(click(at));
    text = reportWhen(report, [](const QString &shown) {
        return shown.contains(QLatin1String("documents 2\n"));
    }, 30000);
    ASSERT_FALSE(text.isEmpty()) << "the new chart link made a chart";

    text = reportWhen(report, [](const QString &shown) {
        return shown.contains(QLatin1String("welcomelink panel app:cmdsamples "));
    }, 30000);
    ASSERT_TRUE(linkAt(text, QStringLiteral("panel app:cmdsamples"), QString(), at));
    ASSERT_TRUE(click(at));
    text = reportWhen(report, [](const QString &shown) {
        return shown.contains(QLatin1String("\ndialog ")) &&
               shown.contains(QLatin1String("welcomelink dialog app:open:"));
    }, 30000);
    ASSERT_FALSE(text.isEmpty()) << "the samples dialog shows its charts";
    ASSERT_TRUE(linkAt(text, QStringLiteral("dialog app:open:"), QStringLiteral(".ztx"), at));
    ASSERT_TRUE(click(at));
    text = reportWhen(report, [](const QString &shown) {
        return shown.contains(QLatin1String("documents 3\n")) &&
               shown.contains(QLatin1String("/samples/"));
    }, 30000);
    ASSERT_FALSE(text.isEmpty()) << "the sample chart's link opened it";
    EXPECT_TRUE(text.contains(QLatin1String("\nmainenabled 1\n")));
}

} // namespace kvx::test::ZentrelWindowStartPageTest

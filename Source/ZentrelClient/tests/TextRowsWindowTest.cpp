// The ribbon's Bold and size field in the real program, on an X server, driven with xdotool as a user
// drives it: a box clicked, the catalogue's text rows showing its size (the chart's height
// of -12 shown as 12) and its weight; Bold clicked in the Home tab: the bold row takes it as
// one step (the chart modified), and one Ctrl+Z takes it back. The window report (ZT_WINDOW_REPORT) gives the places of the
// boxes, the tabs and the fields, and the text rows. Runs only on the xcb platform (ctest's
// ZentrelClientTextRowsWindow runs it under a virtual X server); elsewhere it is skipped.

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace kvx::test::TextRowsWindowTest {

class ZentrelWindowTextRows : public CZentrelWindowFixture
{
protected:
    static bool clickAt(QPoint at)
    {
        return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
    }
    /// The words of the report's text rows line ("textrows size=12 sizestate=2 bold=0 ...").
    static QString rowsOf(const QString &report)
    {
        return reportLine(report, QStringLiteral("textrows")).join(QLatin1Char(' '));
    }
};

TEST_F(ZentrelWindowTextRows, BoldActsOnTheClickedBoxThroughTheTextRowsInOneStep)
{
    const QString chart = file(QStringLiteral("size.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    const QString reportFile = file(QStringLiteral("report.txt"));
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, reportFile, report, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    QThread::msleep(500);
    report = settledReport(reportFile);
    QRect box;
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("box 0 ")) && box.isEmpty())
            box = rectAt(line.split(QLatin1Char(' ')), 3);
    ASSERT_FALSE(box.isEmpty()) << report.toStdString();
    ASSERT_TRUE(clickAt(box.center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\ntextrows size="));
    });
    ASSERT_FALSE(report.isEmpty()) << "the box's text in the catalogue\n" << reportText(reportFile).toStdString();
    const QString before = rowsOf(report);
    EXPECT_FALSE(before.contains(QLatin1String("size=-"))) << before.toStdString();
    EXPECT_FALSE(before.contains(QLatin1String("size=0 "))) << before.toStdString();

    EXPECT_TRUE(before.startsWith(QLatin1String("size=12 sizestate=2 bold=0 boldstate=2")))
        << "the design's names of height -12 show 12: " << before.toStdString();

    // Bold, then one Ctrl+Z.
    const QStringList bold = reportLine(report, QStringLiteral("ribbonbutton %1").arg(nmCommand::kFontBold));
    ASSERT_GE(bold.size(), 5) << report.toStdString();
    ASSERT_TRUE(clickAt(rectAt(bold, 0).center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\ntextrows size=12 sizestate=2 bold=1 ")) &&
               text.contains(QLatin1String(" modified=1"));
    });
    ASSERT_FALSE(report.isEmpty()) << "the bold row took the click\n" << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\ntextrows size=12 sizestate=2 bold=0 "));
    });
    EXPECT_FALSE(report.isEmpty()) << "one Ctrl+Z took the bold back\n"
                                   << reportText(reportFile).toStdString();
}

TEST_F(ZentrelWindowTextRows, ASizeChosenInTheRibbonsSizeFieldSizesTheClickedBoxInOneStep)
{
    const QString chart = file(QStringLiteral("typed-size.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    const QString reportFile = file(QStringLiteral("report.txt"));
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, reportFile, report, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    QThread::msleep(500);
    report = settledReport(reportFile);
    QRect box;
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("box 0 ")) && box.isEmpty())
            box = rectAt(line.split(QLatin1Char(' ')), 3);
    ASSERT_FALSE(box.isEmpty()) << report.toStdString();
    ASSERT_TRUE(clickAt(box.center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\ntextrows size=12 "));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // The size field (chosen only): a click opens its list, 20 typed picks that entry, Return
    // chooses it.
    QRect size;
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("ribbonfield ")) && line.endsWith(QLatin1String("Font Size")))
            size = rectAt(line.split(QLatin1Char(' ')), 1);
    ASSERT_FALSE(size.isEmpty()) << "no size field in the report\n" << report.toStdString();
    ASSERT_TRUE(clickAt(QPoint(size.left() + 6, size.center().y())));
    QThread::msleep(300);
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                     QStringLiteral("20")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\ntextrows size=20 ")) &&
               text.contains(QLatin1String(" modified=1"));
    });
    ASSERT_FALSE(report.isEmpty()) << "the chosen size reached the box\n"
                                   << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\ntextrows size=12 "));
    });
    EXPECT_FALSE(report.isEmpty()) << "one Ctrl+Z took the size back\n"
                                   << reportText(reportFile).toStdString();
}

} // namespace kvx::test::TextRowsWindowTest

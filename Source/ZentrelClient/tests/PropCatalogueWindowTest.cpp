// The global property catalogue in the real program, on an X server, driven with xdotool as a
// user drives it: a click on a box makes the box's formatting the catalogue's (the window
// report's "catalogue" line lists the box, its text and its line), a Ctrl+click on a second
// box keeps them, a click on empty paper leaves none. Runs only on the xcb platform (ctest's
// ZentrelClientPropCatalogueWindow runs it under a virtual X server); elsewhere it is skipped.

#include "WindowReportLines.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace kvx::test::PropCatalogueWindowTest {

/// The categories of the report's "catalogue" line; none without one.
QStringList activeCategories(const QString &report)
{
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line == QLatin1String("catalogue") || line.startsWith(QLatin1String("catalogue ")))
            return line.mid(9).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return {QStringLiteral("<no catalogue line>")};
}

/// The rectangles of the boxes of the first chart the report lists.
std::vector<QRect> boxRects(const QString &report)
{
    std::vector<QRect> rects;
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("box 0 ")))
            rects.push_back(rectAt(line.split(QLatin1Char(' ')), 3));
    return rects;
}

bool listsBoxTextAndLine(const QString &report)
{
    const QStringList active = activeCategories(report);
    return active.contains(QLatin1String("box")) && active.contains(QLatin1String("text")) &&
           active.contains(QLatin1String("line"));
}

class ZentrelWindowPropCatalogue : public CZentrelWindowFixture
{
protected:
    static bool clickAt(QPoint at, bool control = false)
    {
        QStringList words{QStringLiteral("mousemove"), QString::number(at.x()),
                          QString::number(at.y())};
        if (control)
            words << QStringLiteral("keydown") << QStringLiteral("ctrl");
        words << QStringLiteral("click") << QStringLiteral("1");
        if (control)
            words << QStringLiteral("keyup") << QStringLiteral("ctrl");
        return xdo(words);
    }
};

TEST_F(ZentrelWindowPropCatalogue, TheCatalogueFollowsTheClickedBoxesAndEmptyPaperLeavesNone)
{
    const QString chart = file(QStringLiteral("catalogue.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    const QString reportFile = file(QStringLiteral("report.txt"));
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, reportFile, report, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    QThread::msleep(500);
    report = settledReport(reportFile);
    const std::vector<QPoint> centres = boxCentres(report);
    ASSERT_GE(centres.size(), 2u) << report.toStdString();

    ASSERT_TRUE(clickAt(centres[0]));
    report = reportWhen(reportFile, [](const QString &text) { return listsBoxTextAndLine(text); });
    ASSERT_FALSE(report.isEmpty()) << "a box: its box, text and line\n"
                                   << activeCategories(reportText(reportFile)).join(' ').toStdString();

    ASSERT_TRUE(clickAt(centres[1], true));
    report = reportWhen(reportFile, [](const QString &text) { return selectsBoxes(text, 2); });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    EXPECT_TRUE(listsBoxTextAndLine(report)) << activeCategories(report).join(' ').toStdString();

    // Empty paper inside the chart: beside the top box, above the row of its subordinates.
    const std::vector<QRect> rects = boxRects(report);
    ASSERT_GE(rects.size(), 3u);
    QRect extent;
    for (const QRect &rect : rects)
        extent |= rect;
    const QPoint paper = extent.topLeft() + QPoint(6, 6);
    for (const QRect &rect : rects)
        ASSERT_FALSE(rect.adjusted(-4, -4, 4, 4).contains(paper)) << "the spot is empty paper";
    QThread::msleep(300);
    ASSERT_TRUE(clickAt(paper));
    report = reportWhen(reportFile,
                        [](const QString &text) { return activeCategories(text).isEmpty(); });
    EXPECT_FALSE(report.isEmpty()) << "empty paper: none\n"
                                   << activeCategories(reportText(reportFile)).join(' ').toStdString();
}

} // namespace kvx::test::PropCatalogueWindowTest

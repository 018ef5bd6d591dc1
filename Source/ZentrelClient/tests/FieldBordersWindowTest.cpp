// Field Borders in the real program, on an X server, driven with xdotool as a user drives it:
// two boxes selected with a click and a Ctrl+click, Field Borders clicked in the Home tab, All
// Borders clicked in the list that opens under it: the step "field border" is the newest undo
// step and the document is changed; one Ctrl+Z takes it back. The window report
// (ZT_WINDOW_REPORT) gives the places of the boxes, the button and the list's rows. Runs only
// on the xcb platform (ctest's ZentrelClientFieldBordersWindow runs it under a virtual X
// server); elsewhere it is skipped.

#include "ZentrelWindowFixture.h"

#include "Panovex/Resources/CommandIds.h"

#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::FieldBordersWindowTest {

class ZentrelWindowFieldBorders : public CZentrelWindowFixture
{
protected:
    static bool clickWithControl(QPoint at)
    {
        return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"),
                    QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("ctrl")});
    }
    static QString UndoLine(const QString &text)
    {
        for (const QString &row : text.split(QLatin1Char('\n')))
            if (row.startsWith(QLatin1String("undo ")))
                return row;
        return {};
    }
};

TEST_F(ZentrelWindowFieldBorders, AllBordersFromTheHomeTabBordersTheSelectedBoxesCellsInOneStep)
{
    const QString chart = file(QStringLiteral("borders.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    const QString reportFile = file(QStringLiteral("report.txt"));
    start(chart, reportFile);
    QString report = settledReport(reportFile);
    ASSERT_FALSE(report.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(report);
    ASSERT_NE(window, 0u) << report.toStdString();
    ASSERT_TRUE(fillScreen(window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    QThread::msleep(500);
    report = settledReport(reportFile);
    const QString undoBefore = UndoLine(report);
    std::vector<std::pair<long, QRect>> boxes;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (line.startsWith(QLatin1String("box 0 ")) && words.size() >= 7)
            boxes.emplace_back(words[2].toLong(), rectAt(words, 3));
    }
    ASSERT_EQ(boxes.size(), 3u) << report.toStdString();

    ASSERT_TRUE(clickAt(boxes[0].second.center()));
    ASSERT_TRUE(clickWithControl(boxes[1].second.center()));
    report = reportWhen(reportFile, [&](const QString &text) {
        return text.contains(QStringLiteral("\nselected 0 %1 %2\n").arg(boxes[0].first).arg(boxes[1].first)) ||
               text.contains(QStringLiteral("\nselected 0 %2 %1\n").arg(boxes[0].first).arg(boxes[1].first));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    report = reportWhen(reportFile, [](const QString &text) {
        return !ribbonButton(text, nmCommand::kFieldBorderStyle).isEmpty();
    });
    const QRect button = ribbonButton(report, nmCommand::kFieldBorderStyle);
    ASSERT_FALSE(button.isEmpty()) << "Field Borders enabled in the Home tab\n"
                                   << reportText(reportFile).toStdString();
    ASSERT_TRUE(clickAt(button.center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\nstylerow 8 "));
    });
    ASSERT_FALSE(report.isEmpty()) << "the list of nine choices\n"
                                   << reportText(reportFile).toStdString();
    const QRect allBorders = rectAt(reportLine(report, QStringLiteral("stylerow 6")), 0);
    ASSERT_FALSE(allBorders.isEmpty()) << report.toStdString();
    ASSERT_TRUE(clickAt(allBorders.center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return UndoLine(text).endsWith(QLatin1String(" field border")) &&
               text.contains(QLatin1String(" modified=1"));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    EXPECT_FALSE(reportWhen(reportFile, [&](const QString &text) {
                     return UndoLine(text) == undoBefore;
                 }).isEmpty())
        << "one Ctrl+Z takes the borders back\n"
        << reportText(reportFile).toStdString();
}

} // namespace kvx::test::FieldBordersWindowTest

// Insert Sub-chart Break in the real program on a virtual X server, driven as a user drives it
// with xdotool: a manager of a designed chart clicked, the ribbon's Insert tab and there Split
// Chart at Selected Box clicked: the frame's Undo names "Insert sub-chart break(s)", the
// Sub-charts palette lists the new sub-chart below the chart's own and the chart shows the
// manager without the branch that went onto it; Ctrl+Z takes the sub-chart back and every box
// stands where it stood, Ctrl+Y breaks the branch off again. The window report (ZT_WINDOW_REPORT)
// tells where the boxes are, the palette's rows, the ribbon's buttons and the Undo text. Runs
// only on the xcb platform (ctest's ZentrelClientSubChartBreakWindow runs it under a virtual X
// server); elsewhere it is skipped.

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace kvx::test::SubChartBreakWindowTest {
namespace {

class ZentrelWindowSubChartBreak : public CZentrelWindowFixture
{
protected:
    static QString UndoText(const QString &text)
    {
        return reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' '));
    }
    /// The report once its boxes stand as `boxes`; empty when they did not in time.
    QString Standing(const std::map<long, QRect> &boxes) const
    {
        return reportWhen(report, [&](const QString &text) { return boxesById(text) == boxes; });
    }
    /// The ribbon button of `command` as the report shows it: its place and whether it is
    /// enabled; an empty place while no tab shows it.
    static std::pair<QRect, bool> RibbonButton(const QString &text, unsigned command)
    {
        const QStringList line = reportLine(text, QStringLiteral("ribbonbutton %1").arg(command));
        if (line.size() < 5)
            return {};
        return {rectAt(line, 0), line[4] == QStringLiteral("1")};
    }

    /// The palette's rows below the chart's own sub-chart, by their texts.
    static QStringList SubChartRows(const QString &text)
    {
        QStringList rows;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() >= 13 && words[0] == QLatin1String("subnode") &&
                words[1] != QLatin1String("0"))
                rows.push_back(words.mid(12).join(QLatin1Char(' ')));
        }
        return rows;
    }
    /// The report once the palette lists `rows`; empty when it did not in time.
    QString Listing(const QStringList &rows) const
    {
        return reportWhen(report, [&](const QString &text) { return SubChartRows(text) == rows; });
    }

    QString report;
};

TEST_F(ZentrelWindowSubChartBreak, AManagersBranchGoesOntoASubChartAndTheKeysUndoAndRedoIt)
{
    const QString chart = file(QStringLiteral("branches.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 14, 1, {}, COrgGenerator::EShape::Organisation));
    report = file(QStringLiteral("report.txt"));
    start(chart, report);
    const QString started = settledReport(report);
    ASSERT_FALSE(started.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(started);
    ASSERT_NE(window, 0u) << started.toStdString();
    // The View tab's Sub-charts button docks the palette: the chart has no sub-chart below its
    // own yet.
    ASSERT_TRUE(clickViewTabButton(window, report, nmCommand::kPanelSubCharts))
        << "the View tab shows no Sub-charts button";
    ASSERT_FALSE(reportWhen(report, [](const QString &text) {
                     return text.contains(QLatin1String("\nsubnode 0 "));
                 }).isEmpty())
        << "the palette lists nothing:\n" << reportText(report).toStdString();
    ASSERT_TRUE(SubChartRows(reportText(report)).isEmpty()) << reportText(report).toStdString();
    // The chart fitted to the window (View, Zoom, Fit), every box in sight.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v"),
                                     QStringLiteral("z"), QStringLiteral("f")}));
    QThread::msleep(800);
    const QString shown = reportText(report);
    const std::map<long, QRect> before = boxesById(shown);
    ASSERT_GE(before.size(), 6u) << shown.toStdString();

    // A manager: a box of the second row with a box of the third row below it.
    std::vector<int> rows;
    for (const auto &[id, rect] : before)
        rows.push_back(rect.top());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    ASSERT_GE(rows.size(), 3u) << shown.toStdString();
    QRect manager;
    for (const auto &[id, rect] : before) {
        if (rect.top() != rows[1])
            continue;
        for (const auto &[below, under] : before)
            if (under.top() == rows[2] && std::abs(under.center().x() - rect.center().x()) <
                                              2 * std::max(rect.width(), under.width()))
                manager = rect;
        if (!manager.isNull())
            break;
    }
    ASSERT_FALSE(manager.isNull()) << shown.toStdString();
    ASSERT_TRUE(viewArea(shown).contains(manager.center())) << shown.toStdString();

    ASSERT_TRUE(clickBesideBoxes(viewArea(shown)));
    ASSERT_TRUE(clickAt(manager.center()));
    ASSERT_FALSE(
        reportWhen(report, [](const QString &text) { return selectsBoxes(text, 1); }).isEmpty())
        << reportText(report).toStdString();

    // The Insert tab (the ribbon's second), and its Split Chart at Selected Box, enabled for
    // the manager.
    const QRect insert = rectAt(reportLine(reportText(report), QStringLiteral("ribbontab 1")), 0);
    ASSERT_FALSE(insert.isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(insert.center()));
    std::pair<QRect, bool> button;
    ASSERT_FALSE(reportWhen(report, [&button](const QString &text) {
                     button = RibbonButton(text, nmCommand::kSubChartInsert);
                     return !button.first.isEmpty() && button.second;
                 }).isEmpty())
        << "no enabled Split Chart at Selected Box:\n" << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(button.first.center()));
    const QString broken = reportWhen(report, [](const QString &text) {
        return UndoText(text).contains(QLatin1String("Insert sub-chart break(s)"));
    });
    ASSERT_FALSE(broken.isEmpty()) << "Undo: " << UndoText(reportText(report)).toStdString()
                                   << "\n" << reportText(report).toStdString();
    const QStringList made{QStringLiteral("Sub-chart2")};
    ASSERT_FALSE(Listing(made).isEmpty())
        << "the palette does not list the new sub-chart:\n" << reportText(report).toStdString();
    QThread::msleep(500);
    const std::map<long, QRect> after = boxesById(reportText(report));
    // The branch goes onto the sub-chart: the chart shows the manager without it, every
    // other box still there.
    EXPECT_LT(after.size(), before.size()) << "the chart still shows the branch below its mark";
    EXPECT_FALSE(after.empty());
    for (const auto &[id, place] : after)
        EXPECT_TRUE(before.count(id)) << "box " << id << " was not shown before";

    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("ctrl+z")}));
    EXPECT_FALSE(Listing({}).isEmpty()) << "Ctrl+Z left the sub-chart:\n"
                                        << reportText(report).toStdString();
    EXPECT_FALSE(Standing(before).isEmpty()) << "Ctrl+Z left the boxes elsewhere:\n"
                                             << reportText(report).toStdString();
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("ctrl+y")}));
    EXPECT_FALSE(Listing(made).isEmpty()) << "Ctrl+Y made no sub-chart:\n"
                                          << reportText(report).toStdString();
    EXPECT_FALSE(Standing(after).isEmpty()) << "Ctrl+Y left the boxes otherwise:\n"
                                            << reportText(report).toStdString();
}

} // namespace
} // namespace kvx::test::SubChartBreakWindowTest

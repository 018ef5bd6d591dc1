// The user's road to the chart window's levels and regrouping in the real program: `zentrel
// chart.ztx` in a window of a virtual X server; "Level 2" picked in the ribbon's show-level
// field leaves only the top two levels shown; two boxes selected with the mouse and Group Left
// chosen from the Action sub-menu of their context menu is one step, which one Ctrl+Z takes
// back; F10 then shows the chart at half its size. Runs only on the xcb platform (ctest's
// ZentrelClientLevelsWindow runs it under a virtual X server); elsewhere it is skipped.

#include "Corvalin/Position/Position.h"
#include "OrgGenerator.h"
#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace kvx::test::ChartViewLevelsWindowTest {
namespace {

/// The ids of the boxes of a report's map.
std::set<long> idsOf(const std::map<long, QRect> &boxes)
{
    std::set<long> ids;
    for (const auto &[id, place] : boxes)
        ids.insert(id);
    return ids;
}

/// The ribbon field whose caption holds `word`; empty when the tab shows none.
QRect ribbonField(const QString &report, const QString &word)
{
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("ribbonfield ")) && line.contains(word)) {
            const QStringList words = line.split(QLatin1Char(' '));
            return rectAt(words, 1);
        }
    return {};
}

} // namespace

class ChartViewLevelsWindow : public CZentrelWindowFixture
{};

TEST_F(ChartViewLevelsWindow, LevelTwoGroupLeftUndoneAndF10)
{
    const QString chart = file(QStringLiteral("levels.ztx"));
    // The boxes of the top two levels, read from the organisation as it is written.
    std::set<long> topTwo;
    ASSERT_TRUE(writeDesignedChart(chart, 40, 1, [&topTwo](COrgGenerator &generator) {
        std::set<XChPosition *> boxes;
        for (CPosition *box : generator.Boxes())
            boxes.insert(box);
        for (CPosition *box : generator.Boxes()) {
            // Its level: itself and the boxes above it (not the positions grouping them).
            int depth = 1;
            XPtr<XChPosition> at(box);
            for (;;) {
                XPtr<XChPosition> up;
                if (!at->GetParent(&up) || !up)
                    break;
                at = up;
                depth += boxes.count(at.Get()) ? 1 : 0;
            }
            if (depth <= 2)
                topTwo.insert(box->GetID());
        }
        return true;
    }, COrgGenerator::EShape::Organisation));
    const QString report = file(QStringLiteral("report.txt"));
    startFillingScreen(chart, report);
    QString shown = placedReport(report);
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const QRect area = viewArea(shown);
    ASSERT_FALSE(area.isNull()) << shown.toStdString();
    ASSERT_GT(boxesById(shown).size(), topTwo.size()) << "the chart shows more than two levels";
    ASSERT_GE(topTwo.size(), 3u) << "the top box has two subordinates at least";

    // "Level 2" in the ribbon's show-level field (the View tab's).
    ASSERT_TRUE(clickBesideBoxes(area));
    const unsigned long window = windowOf(shown);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    shown = reportWhen(report, [](const QString &now) {
        return !ribbonField(now, QStringLiteral("Show Levels")).isEmpty();
    });
    const QRect field = ribbonField(shown, QStringLiteral("Show Levels"));
    ASSERT_FALSE(field.isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(field.center()));
    QThread::msleep(500);
    ASSERT_TRUE(keysInTurn({QStringLiteral("Home"), QStringLiteral("Down"), QStringLiteral("Return")}));
    shown = reportWhen(report, [&topTwo](const QString &now) {
        return idsOf(boxesById(now)) == topTwo;
    });
    ASSERT_FALSE(shown.isEmpty()) << "not only the top two levels show: "
                                  << reportText(report).toStdString();

    // Two boxes of the second level selected with the mouse.
    std::vector<std::pair<long, QRect>> second;
    const std::map<long, QRect> places = boxesById(shown);
    const QRect sight = viewArea(shown);
    int top = std::numeric_limits<int>::max();
    for (const auto &[id, place] : places)
        top = std::min(top, place.top());
    for (const auto &[id, place] : places)
        if (place.top() > top && sight.contains(place))
            second.emplace_back(id, place);
    ASSERT_GE(second.size(), 2u) << shown.toStdString();
    std::sort(second.begin(), second.end(),
              [](const auto &a, const auto &b) { return a.second.left() < b.second.left(); });
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(clickAt(second[0].second.topLeft() + QPoint(4, 4)));
    ASSERT_TRUE(clickAt(second[1].second.topLeft() + QPoint(4, 4), true));
    shown = reportWhen(report, [&second](const QString &now) {
        const QStringList selected = reportLine(now, QStringLiteral("selected 0"));
        return selected.size() == 2 && selected.contains(QString::number(second[0].first)) &&
               selected.contains(QString::number(second[1].first));
    });
    ASSERT_FALSE(shown.isEmpty()) << "the two boxes are not selected: "
                                  << reportLine(reportText(report), QStringLiteral("selected 0")).join(QLatin1Char(' ')).toStdString() << " of " << second[0].first << ' ' << second[1].first;
    const QString undoBefore = reportLine(shown, QStringLiteral("undo 0")).join(QLatin1Char(' '));

    // Their menu, its Action sub-menu, Group Left.
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(second[1].second.left() + 4),
                     QString::number(second[1].second.top() + 4), QStringLiteral("click"),
                     QStringLiteral("3")}));
    shown = reportWhen(report, [](const QString &now) {
        return !menuItem(now, 0, QStringLiteral("&Action")).isEmpty();
    });
    ASSERT_FALSE(shown.isEmpty()) << "no Action in the menu: " << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(menuItem(shown, 0, QStringLiteral("&Action")).center()));
    shown = reportWhen(report, [](const QString &now) {
        return !menuItem(now, nmCommand::kGroupLeft, {}, false).isEmpty();
    });
    const QRect groupLeft = menuItem(shown, nmCommand::kGroupLeft, {}, false);
    ASSERT_FALSE(groupLeft.isEmpty()) << reportText(report).toStdString();
    ASSERT_FALSE(menuItem(shown, nmCommand::kGroupLeft).isEmpty())
        << "Group Left is offered for two peers";
    EXPECT_FALSE(
        menuItem(shown, nmCommand::kGroupLeft, QStringLiteral("Group Left"), false).isEmpty())
        << "the item reads Group Left: " << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(groupLeft.center()));
    shown = reportWhen(report, [](const QString &now) {
        return reportLine(now, QStringLiteral("undo 0")).join(QLatin1Char(' ')) ==
               QLatin1String("Undo Group Left");
    });
    ASSERT_FALSE(shown.isEmpty()) << "Group Left is not the newest step: "
                                  << reportText(report).toStdString();

    // One Ctrl+Z takes the regrouping back.
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    shown = reportWhen(report, [&undoBefore](const QString &now) {
        return reportLine(now, QStringLiteral("undo 0")).join(QLatin1Char(' ')) == undoBefore;
    });
    ASSERT_FALSE(shown.isEmpty()) << "Ctrl+Z left " << reportText(report).toStdString();
    EXPECT_EQ(idsOf(boxesById(shown)), topTwo) << "the top two levels show as before";

    // F10: the chart at half its size.
    ASSERT_TRUE(key(QStringLiteral("F10")));
    EXPECT_FALSE(reportWhen(report, [](const QString &now) {
                     return std::abs(zoomOf(now) - 0.5) < 1e-4;
                 }, 20000).isEmpty())
        << "F10 left the zoom at " << zoomOf(settledReport(report));
}

} // namespace kvx::test::ChartViewLevelsWindowTest

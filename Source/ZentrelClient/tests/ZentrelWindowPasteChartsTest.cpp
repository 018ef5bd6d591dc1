// A user's road in the real program, on an X server, driven by xdotool as a user drives it, on
// a file of two designed charts (their boxes show their fields), each with a sub-chart "Unit 1"
// its top box's branch goes on: the first chart's top box copied with Ctrl+C, the second
// chart's tab clicked, its top box clicked and the copy pasted below it with Ctrl+V; the
// Sub-charts palette of the second chart then lists the copy's own sub-chart by the first free
// name there, "Unit 1_Copy", beside its own "Unit 1". What the window shows is read from its
// report (ZT_WINDOW_REPORT). Runs only on the xcb platform (ctest's
// ZentrelClientPasteChartsWindow runs it under a virtual X server).

#include "ModelTestSupport.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XCommand.h"
#include "ZentrelWindowTabs.h"

#include <QtCore/QRect>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::ZentrelWindowPasteChartsTest {

/// The place of box `id` of document 0 in the report; empty when it does not show.
QRect boxPlace(const QString &report, long id)
{
    const std::map<long, QRect> boxes = boxesById(report);
    const auto box = boxes.find(id);
    return box != boxes.end() ? box->second : QRect();
}

/// Whether the Sub-charts palette lists a sub-chart named `name`.
bool listsSubChart(const QString &report, const QString &name)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 13 && words[0] == QLatin1String("subnode") &&
            words.mid(12).join(QLatin1Char(' ')) == name)
            return true;
    }
    return false;
}

class ZentrelWindowPasteCharts : public CZentrelWindowTabsFixture
{};

TEST_F(ZentrelWindowPasteCharts, BoxesWithASubChartPastedIntoAnotherChartBringASubChartNamedCopy)
{
    // Each chart's top box's branch on its own sub-chart "Unit 1", as the charts of a file
    // that grew from one another have them.
    const QString chart = file(QStringLiteral("two-units.ztx"));
    const QString report = file(QStringLiteral("report.txt"));
    long tops[2] = {-1, -1};
    ASSERT_TRUE(writeDesignedChart(
        chart, 12, 2,
        [&](COrgGenerator &generator) {
            for (std::size_t at = 0; at < 2 && at < generator.Charts().size(); ++at) {
                CPosition *top = nullptr;
                // The boxes come chart by chart, each chart's from its top down.
                for (CPosition *box : generator.RecordBoxesOfEveryChart())
                    if (box->ChartObject() == generator.Charts()[at]) {
                        top = box;
                        break;
                    }
                XPtr<XChSubChart> made;
                if (!top || !top->CreateSubChart(&made, true) || !made)
                    return false;
                tops[at] = top->GetID();
                XVariant name;
                name.SetText(QStringLiteral("Unit 1"));
                XProject *project = XGetProject(static_cast<XObj *>(made.Get()));
                if (!project ||
                    project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), name)) != 0)
                    return false;
            }
            return true;
        },
        COrgGenerator::EShape::Organisation));
    ASSERT_NE(tops[1], -1);
    start(chart, report);
    ASSERT_FALSE(HasFatalFailure());
    QString text = reportWithTwoTabs(report);
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    const unsigned long window = windowOf(text);
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));

    // The first chart's top box copied.
    const QRect first = boxPlace(text, tops[0]);
    ASSERT_FALSE(first.isEmpty()) << text.toStdString();
    ASSERT_TRUE(clickAt(first.center()));
    ASSERT_TRUE(key(QStringLiteral("ctrl+c")));
    QThread::msleep(500);

    // The second chart's tab, then its top box, then Ctrl+V.
    ASSERT_TRUE(clickAt(tabsOf(text)[1].rect.center()));
    text = reportWhen(report, [&](const QString &shown) {
        return !boxPlace(shown, tops[1]).isEmpty();
    });
    ASSERT_FALSE(text.isEmpty()) << "the second chart is not shown: "
                                 << reportText(report).toStdString();
    const QRect second = boxPlace(settledReport(report), tops[1]);
    ASSERT_FALSE(second.isEmpty());
    ASSERT_TRUE(clickAt(second.center()));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("ctrl+v")));
    text = reportWhen(report, [](const QString &shown) { return isModified(shown); });
    ASSERT_FALSE(text.isEmpty()) << "nothing pasted: " << reportText(report).toStdString();

    // The second chart's Sub-charts palette lists its own sub-chart and the copy's.
    ASSERT_TRUE(clickViewTabButton(window, report, 264)) << "no Sub-charts button";
    text = reportWhen(report, [](const QString &shown) {
        return listsSubChart(shown, QStringLiteral("Unit 1")) &&
               listsSubChart(shown, QStringLiteral("Unit 1_Copy"));
    });
    EXPECT_FALSE(text.isEmpty()) << "the copy's sub-chart: " << reportText(report).toStdString();
    EXPECT_FALSE(boxPlace(text, tops[1]).isEmpty()) << "the second chart stays shown";
}

} // namespace kvx::test::ZentrelWindowPasteChartsTest

// Create Sub-charts in the real program on a virtual X server, driven as a user drives it with
// xdotool: a designed chart opened, the Sub-charts palette docked, the ribbon's Insert tab and
// there Create clicked; in "Create sub-charts" Using Field chosen by its key, Tab on to the
// field list and "Department" typed, Entire chart, Return. The frame's Undo names "Insert
// sub-chart break(s)", the palette lists one new sub-chart for each box whose department
// differs from its manager's, named by that department, and the chart shows fewer boxes (the
// screen's chart area changed); Ctrl+Z takes them all back, Ctrl+Y makes them again, Ctrl+S
// saves them and the saved file read again holds them. The window report (ZT_WINDOW_REPORT)
// tells the dialog, the control with the keys, the palette's rows, the ribbon's buttons and
// the Undo text. Runs only on the xcb platform (ctest's ZentrelClientSplitWindow runs it under
// a virtual X server); elsewhere it is skipped.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "ZentrelClient/Document/SplitDialog.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::SplitWindowTest {
namespace {

/// The names of the sub-charts below the chart's own in the chart file at `path`, sorted.
QStringList savedSubCharts(const QString &path)
{
    QStringList names;
    XProject *read = nullptr;
    XOpenProjectFile(&read, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    if (!project)
        return names;
    project->Attach();
    XPtr<XIterator> scenarios;
    XPtr<XObj> first;
    project->GetScenarios(&scenarios);
    XPtr<XChScenario> scenario;
    if (scenarios && scenarios->Next(first))
        scenario = XPtr<XChScenario>(first.Get());
    XPtr<XIterator> charts;
    if (scenario)
        scenario->GetCharts(&charts);
    XPtr<XObj> chartObject;
    if (CChart *chart = charts && charts->Next(chartObject) ? CChart::Of(chartObject.Get())
                                                            : nullptr) {
        XPtr<XChSubChart> own;
        chart->GetChartSubChart(&own);
        XPtr<XIterator> list;
        chart->GetSubCharts(&list);
        for (XPtr<XObj> each; list && list->Next(each);) {
            XPtr<XChSubChart> subChart{each.Get()};
            QString name;
            if (subChart && subChart.Get() != own.Get() && subChart->GetSubChartName(&name))
                names.push_back(name);
        }
    }
    project->Detach();
    names.sort();
    return names;
}

class ZentrelWindowSplit : public CZentrelWindowFixture
{
protected:
    static QString UndoText(const QString &text)
    {
        return reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' '));
    }
    static std::pair<QRect, bool> RibbonButton(const QString &text, unsigned command)
    {
        const QStringList line = reportLine(text, QStringLiteral("ribbonbutton %1").arg(command));
        if (line.size() < 5)
            return {};
        return {rectAt(line, 0), line[4] == QStringLiteral("1")};
    }
    /// The palette's rows below the chart's own sub-chart, by their texts, sorted.
    static QStringList SubChartRows(const QString &text)
    {
        QStringList rows;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() >= 13 && words[0] == QLatin1String("subnode") &&
                words[1] != QLatin1String("0"))
                rows.push_back(words.mid(12).join(QLatin1Char(' ')));
        }
        rows.sort();
        return rows;
    }
    QString Listing(const QStringList &rows) const
    {
        return reportWhen(report, [&](const QString &text) { return SubChartRows(text) == rows; });
    }

    QString report;
};

TEST_F(ZentrelWindowSplit, ADesignedChartIsSplitByDepartmentFromTheInsertTabUndoneRedoneAndSaved)
{
    const QString chart = file(QStringLiteral("departments.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 14, 1, {}, COrgGenerator::EShape::Organisation));
    ASSERT_TRUE(savedSubCharts(chart).isEmpty());
    report = file(QStringLiteral("report.txt"));
    start(chart, report);
    const QString started = settledReport(report);
    ASSERT_FALSE(started.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(started);
    ASSERT_NE(window, 0u) << started.toStdString();
    ASSERT_TRUE(clickViewTabButton(window, report, nmCommand::kPanelSubCharts))
        << "the View tab shows no Sub-charts button";
    ASSERT_FALSE(reportWhen(report, [](const QString &text) {
                     return text.contains(QLatin1String("\nsubnode 0 "));
                 }).isEmpty())
        << "the palette lists nothing:\n" << reportText(report).toStdString();
    ASSERT_TRUE(SubChartRows(reportText(report)).isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v"),
                                     QStringLiteral("z"), QStringLiteral("f")}));
    QThread::msleep(800);
    const QString shown = reportText(report);
    const std::map<long, QRect> before = boxesById(shown);
    ASSERT_GE(before.size(), 8u) << shown.toStdString();
    const QRect area = viewArea(shown);
    const QImage unsplit = screen().copy(area);
    ASSERT_FALSE(unsplit.isNull());
    const QString undoBefore = UndoText(shown);

    // Insert › Create.
    const QRect insert = rectAt(reportLine(shown, QStringLiteral("ribbontab 1")), 0);
    ASSERT_FALSE(insert.isEmpty()) << shown.toStdString();
    ASSERT_TRUE(clickAt(insert.center()));
    std::pair<QRect, bool> button;
    ASSERT_FALSE(reportWhen(report, [&button](const QString &text) {
                     button = RibbonButton(text, nmCommand::kSubChartCreate);
                     return !button.first.isEmpty() && button.second;
                 }).isEmpty())
        << "no enabled Create:\n" << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(button.first.center()));
    ASSERT_FALSE(reportWhen(report, [](const QString &text) {
                     return text.contains(QLatin1String("\ndialog Create sub-charts\n"));
                 }).isEmpty())
        << reportText(report).toStdString();

    // Using Field, Tab on to its list, "Department" typed; Entire chart; Return.
    ASSERT_TRUE(key(QStringLiteral("alt+u")));
    const QString fieldList =
        QStringLiteral("\ndialogfocus %1\n").arg(CSplitDialog::kSplitFieldCombo);
    bool onFieldList = false;
    for (int tab = 0; tab < 12 && !onFieldList; ++tab) {
        onFieldList = !reportWhen(report, [&](const QString &text) {
                           return text.contains(fieldList);
                       }, 1500).isEmpty();
        if (!onFieldList) {
            ASSERT_TRUE(key(QStringLiteral("Tab")));
            QThread::msleep(150);
        }
    }
    ASSERT_TRUE(onFieldList) << "Tab reaches the field list\n" << reportText(report).toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Department")}));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("alt+t")));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const QString split = reportWhen(report, [](const QString &text) {
        return UndoText(text).contains(QLatin1String("Insert sub-chart break(s)")) &&
               !text.contains(QLatin1String("\ndialog "));
    });
    ASSERT_FALSE(split.isEmpty()) << "Undo: " << UndoText(reportText(report)).toStdString()
                                  << "\n" << reportText(report).toStdString();
    // The palette lists the new sub-charts, each named by a department.
    const QString listed = reportWhen(report, [](const QString &text) {
        return !SubChartRows(text).isEmpty();
    });
    ASSERT_FALSE(listed.isEmpty()) << reportText(report).toStdString();
    QThread::msleep(800);
    const QString after = reportText(report);
    const QStringList made = SubChartRows(after);
    static const QStringList departments{
        QStringLiteral("Finance"),    QStringLiteral("Sales"),     QStringLiteral("Research"),
        QStringLiteral("Production"), QStringLiteral("Marketing"), QStringLiteral("Legal"),
        QStringLiteral("Logistics"),  QStringLiteral("Services")};
    for (const QString &row : made)
        EXPECT_TRUE(departments.contains(row)) << row.toStdString() << " names no department";
    EXPECT_LT(boxesById(after).size(), before.size()) << "the branches left the chart shown";
    EXPECT_NE(screen().copy(area), unsplit) << "the chart area shows the split chart";

    // Ctrl+Z takes the whole split back, Ctrl+Y makes it again.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    EXPECT_FALSE(Listing({}).isEmpty()) << "Ctrl+Z left sub-charts:\n"
                                        << reportText(report).toStdString();
    EXPECT_FALSE(reportWhen(report, [&](const QString &text) {
                     return UndoText(text) == undoBefore && boxesById(text) == before;
                 }).isEmpty())
        << "Ctrl+Z left the chart otherwise:\n" << reportText(report).toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+y")));
    ASSERT_FALSE(Listing(made).isEmpty()) << "Ctrl+Y made other sub-charts:\n"
                                          << reportText(report).toStdString();

    // Saved, and read again from the file.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(report, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=0"));
                 }).isEmpty())
        << reportText(report).toStdString();
    EXPECT_EQ(savedSubCharts(chart), made);
}

} // namespace
} // namespace kvx::test::SplitWindowTest

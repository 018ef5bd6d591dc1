// Optimize Branch Styles and Apply Template File in the real program, on an X server, driven
// as a user drives them with xdotool: the Home tab's Optimize Branch Styles button (key tips
// Alt, H, O, B) opens its dialog, Return runs it over the entire chart under the progress
// dialog and it becomes the undo step "Optimize Branch Style", which one Ctrl+Z takes back;
// the Format tab's Apply button (Alt, F, A, T) opens the template open dialog, the template's
// path typed there and Return open the apply dialog, whose Return takes the template's look
// as the step "Apply Template", and with Alt+A ("Active sub-chart") it gives the boxes of the
// sub-chart shown the look as their own, the chart's designs kept (the saved file read back);
// on a chart of many sub-charts, Escape in the progress dialog
// leaves no step. The window report (ZT_WINDOW_REPORT) tells the dialogs shown
// and the undo steps. Runs only on the xcb platform (ctest's ZentrelClientOptimizeTemplateWindow
// runs it under a virtual X server); elsewhere it is skipped.

#include "ChartTemplateTestSupport.h"
#include "ModelTestSupport.h"
#include "TemplateFolder.h"
#include "ZentrelWindowFixture.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kvx::test::OptimizeTemplateWindowTest {

class ZentrelWindowOptimizeTemplate : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    QString Report() const { return reportText(report()); }
    /// The report once it says `line` (as a whole line) or, with `shows` false, once it no
    /// longer does; empty when that does not come.
    QString ReportWhen(const QString &line, bool shows = true) const
    {
        return reportWhen(report(), [&](const QString &text) {
            return text.contains(QLatin1Char('\n') + line + QLatin1Char('\n')) == shows;
        });
    }
    /// The report's undo line (the newest undo step); empty for none.
    static QString UndoLine(const QString &text)
    {
        for (const QString &row : text.split(QLatin1Char('\n')))
            if (row.startsWith(QLatin1String("undo ")))
                return row;
        return {};
    }
    static bool UndoNamed(const QString &text, const QString &name)
    {
        return UndoLine(text).endsWith(QLatin1Char(' ') + name);
    }
};

TEST_F(ZentrelWindowOptimizeTemplate, OptimizeRunsAsOneUndoStepAndATemplatePickedInTheOpenDialogIsApplied)
{
    const QString chart = file(QStringLiteral("optimize.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 30));
    QTemporaryDir templates(templateFolderPattern(QStringLiteral("optimize-template-window")));
    ASSERT_TRUE(templates.isValid());
    const QString blue = templates.filePath(QStringLiteral("Blue.ztxt"));
    {
        CModelTestApp app;
        ASSERT_TRUE(ChartTemplates::writeColouredTemplate(&app, blue, 0x3366CC));
    }
    start(chart, report());
    const QString shown = settledReport(report());
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(shown);
    ASSERT_NE(window, 0u) << shown.toStdString();
    const QString undoBefore = UndoLine(shown);

    // Optimize Branch Styles from the Home tab: its dialog, then Return (the entire chart).
    ASSERT_TRUE(keysInTurn({QStringLiteral("alt"), QStringLiteral("h"), QStringLiteral("o"),
                            QStringLiteral("b")}));
    ASSERT_FALSE(ReportWhen(QStringLiteral("dialog Optimize Branch Styles")).isEmpty())
        << Report().toStdString();
    ASSERT_TRUE(keysInTurn({QStringLiteral("Return")}));
    const QString optimised = reportWhen(report(), [](const QString &text) {
        return UndoNamed(text, QStringLiteral("Optimize Branch Style")) &&
               !text.contains(QLatin1String("\ndialog "));
    });
    ASSERT_FALSE(optimised.isEmpty()) << Report().toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    EXPECT_FALSE(reportWhen(report(), [&](const QString &text) {
                     return UndoLine(text) == undoBefore;
                 }).isEmpty())
        << "one Ctrl+Z takes the optimisation back\n"
        << Report().toStdString();

    // Apply Template File from the Format tab: the open dialog, the path typed, Return; the
    // apply dialog's Return takes the template's look.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("f"),
                                     QStringLiteral("a"), QStringLiteral("t")}));
    ASSERT_FALSE(ReportWhen(QStringLiteral("dialog Apply Template")).isEmpty())
        << Report().toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     blue}));
    ASSERT_TRUE(keysInTurn({QStringLiteral("Return")}));
    ASSERT_FALSE(ReportWhen(QStringLiteral("dialog Apply Template Properties")).isEmpty())
        << Report().toStdString();
    ASSERT_TRUE(keysInTurn({QStringLiteral("Return")}));
    EXPECT_FALSE(reportWhen(report(), [](const QString &text) {
                     return UndoNamed(text, QStringLiteral("Apply Template")) &&
                            !text.contains(QLatin1String("\ndialog "));
                 }).isEmpty())
        << Report().toStdString();
}

TEST_F(ZentrelWindowOptimizeTemplate, ATemplatesLookForTheActiveSubChartColoursItsBoxesAndKeepsTheDesigns)
{
    const QString chart = file(QStringLiteral("scope.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 20));
    QTemporaryDir templates(templateFolderPattern(QStringLiteral("scope-template-window")));
    ASSERT_TRUE(templates.isValid());
    const QString blue = templates.filePath(QStringLiteral("Blue.ztxt"));
    constexpr std::uint32_t kBlue = 0x3366CC;
    {
        CModelTestApp app;
        ASSERT_TRUE(ChartTemplates::writeColouredTemplate(&app, blue, kBlue));
    }
    start(chart, report());
    const QString shown = settledReport(report());
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(shown);
    ASSERT_NE(window, 0u) << shown.toStdString();

    // Format › Templates › Apply, the path typed, Return; in the apply dialog Alt+A chooses
    // "Active sub-chart" and Return takes the look.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("f"),
                                     QStringLiteral("a"), QStringLiteral("t")}));
    ASSERT_FALSE(ReportWhen(QStringLiteral("dialog Apply Template")).isEmpty())
        << Report().toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     blue}));
    ASSERT_TRUE(keysInTurn({QStringLiteral("Return")}));
    ASSERT_FALSE(ReportWhen(QStringLiteral("dialog Apply Template Properties")).isEmpty())
        << Report().toStdString();
    ASSERT_TRUE(keysInTurn({QStringLiteral("alt+a"), QStringLiteral("Return")}));
    ASSERT_FALSE(reportWhen(report(), [](const QString &text) {
                     return UndoNamed(text, QStringLiteral("Apply Template")) &&
                            !text.contains(QLatin1String("\ndialog "));
                 }).isEmpty())
        << Report().toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(report(), [](const QString &text) {
                     return text.contains(QLatin1String(" modified=0"));
                 }).isEmpty())
        << Report().toStdString();
    program->kill();
    program->waitForFinished(10000);
    program.reset();

    // The saved chart: every box of the sub-chart shown (the main one) takes the template's
    // look as its own, the chart's level designs keep theirs.
    CModelTestApp app;
    XProject *read = nullptr;
    ASSERT_EQ(XOpenProjectFile(&read, &app, chart.toStdWString().c_str(), ftCurrentChart, -1), 0);
    XPtr<XProject> project;
    project.Attach(read);
    {
        std::vector<XPtr<XChart>> charts = ChartTemplates::chartsOf(project.Get());
        ASSERT_FALSE(charts.empty());
        EXPECT_NE(ChartTemplates::boxBackgroundOf(charts.front().Get()), kBlue)
            << "the chart's designs stay";
        auto *own = dynamic_cast<CChart *>(charts.front().Get());
        ASSERT_NE(own, nullptr);
        int boxes = 0;
        CChartTree::ForEachBox(
            own->MainRootBox(),
            [&](CPosition &box) {
                if (!box.IsRecordBox())
                    return;
                ++boxes;
                XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
                EXPECT_TRUE(box.GetProp(&look, false));
                EXPECT_EQ(look.m_background.m_color, kBlue) << "box " << box.GetID();
            },
            false, false);
        EXPECT_GE(boxes, 20);
    }
    if (auto *own = dynamic_cast<XChProject *>(project.Get()))
        own->ClearHistory(true, true);
}

TEST_F(ZentrelWindowOptimizeTemplate, ACancelInTheProgressDialogLeavesTheChartAsItWas)
{
    // An organisation whose managers' branches are broken off onto many sub-charts, so that
    // the run lasts long enough for a key.
    const QString chart = file(QStringLiteral("many.ztx"));
    ASSERT_TRUE(writeDesignedChart(
        chart, 1500, 1,
        [](COrgGenerator &generator) {
            int made = 0;
            for (CPosition *box : generator.Boxes()) {
                if (box == generator.Boxes().front() || box->Children().empty())
                    continue;
                CDoingScope step(dynamic_cast<XChProject *>(
                    XGetProject(static_cast<XObj *>(static_cast<XChPosition *>(box)))));
                XPtr<XChSubChart> sub;
                if (box->CanCreateSubChart(true) && box->CreateSubChart(&sub, true) && sub)
                    ++made;
            }
            return made >= 100;
        },
        COrgGenerator::EShape::Organisation));
    start(chart, report());
    const QString shown = settledReport(report());
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(shown);
    ASSERT_NE(window, 0u) << shown.toStdString();
    const QString undoBefore = UndoLine(shown);
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("h"),
                                     QStringLiteral("o"), QStringLiteral("b")}));
    ASSERT_FALSE(ReportWhen(QStringLiteral("dialog Optimize Branch Styles")).isEmpty())
        << Report().toStdString();
    // "Compact": a run that ended would store another mode, one step at least.
    ASSERT_TRUE(keysInTurn({QStringLiteral("alt+c"), QStringLiteral("Return")}));
    // Escape in the progress dialog while it runs.
    const QString running = ReportWhen(QStringLiteral("dialog Optimizing Branch Style"));
    ASSERT_FALSE(running.isEmpty()) << "no progress dialog\n" << Report().toStdString();
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    const QString ended = reportWhen(report(), [](const QString &text) {
        return !text.contains(QLatin1String("\ndialog "));
    });
    ASSERT_FALSE(ended.isEmpty()) << Report().toStdString();
    EXPECT_EQ(UndoLine(ended).toStdString(), undoBefore.toStdString())
        << "no step: the chart is as it was\n"
        << ended.toStdString();
}

} // namespace kvx::test::OptimizeTemplateWindowTest

// A chart opened read-only (its file held by another document, the user agreeing to open it
// so) is shown and never changed: every operation of the chart model on its boxes, floating
// objects and sub-charts answers false, opens no step and leaves the chart and its history as
// they were.

#include "ChartOpsTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Sorting/SortInfo.h"
#include "Smorvale/Model/XChChart.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::ChartModelReadOnlyTest {

/// The first chart of the project's first scenario.
CChart *FirstChart(CProject *project)
{
    XPtr<XIterator> scenarios;
    project->GetScenarios(&scenarios);
    XPtr<XObj> scenario;
    if (!scenarios || !scenarios->Next(scenario))
        return nullptr;
    XPtr<XChScenario> typed(scenario.Get());
    XPtr<XIterator> charts;
    if (typed)
        typed->GetCharts(&charts);
    XPtr<XObj> chart;
    return charts && charts->Next(chart) ? CChart::Of(chart.Get()) : nullptr;
}

TEST(ChartModelReadOnly, EveryOperationAnswersFalseAndChangesNothing)
{
    CModelTestApp app;
    zt::test::RecordingPrompter prompter;
    QTemporaryDir folder;
    const std::wstring path = folder.filePath(QStringLiteral("held.ztx")).toStdWString();
    {
        COrgModel org(app, 40);
        ASSERT_TRUE(org.built);
        ASSERT_TRUE(NewFloatingBox(org.Model(), org.FirstSubChart().Get(), {1, 1, 2, 2}));
        ASSERT_TRUE(org.document.OnSaveDocument(path.c_str()));
    }
    CModelTestDocument holder;
    ASSERT_TRUE(holder.OnOpenDocument(path.c_str()));
    CModelTestDocument reader;
    prompter.Script({zt::platform::IDYES});
    ASSERT_TRUE(reader.OnOpenDocument(path.c_str()));
    ASSERT_TRUE(reader.IsReadOnly());
    CZTModel &model = reader.model;
    ASSERT_TRUE(model.IsReadOnly());
    auto *project = dynamic_cast<CProject *>(model.GetProject());
    ASSERT_TRUE(project);

    CChart *chart = FirstChart(project);
    ASSERT_TRUE(chart);
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(chart->GetChartSubChart(&subChart) && subChart);
    CDrawnChart drawn(subChart);
    CPosition *root = COrgGenerator::RootOf(chart);
    ASSERT_TRUE(root);
    CPosition *top = ChildrenOf(root).front();
    const auto below = ChildrenOf(top);
    ASSERT_GE(below.size(), 2u);
    CPosition *box = below[0];
    CPosition *other = below[1];
    CZTBox *boxElement = drawn.BoxOf(box);
    CZTBox *otherElement = drawn.BoxOf(other);
    ASSERT_TRUE(boxElement && otherElement);
    XPtr<XIterator> drawings;
    CSubChart::Of(static_cast<XObj *>(subChart.Get()))->GetDrawings(&drawings);
    XPtr<XObj> drawing;
    ASSERT_TRUE(drawings && drawings->Next(drawing));
    CZTFreeObj *floating = drawn.ElementOf(drawing.Get());
    ASSERT_TRUE(floating);
    CXObjList boxes;
    boxes.AddTail(ObjOf(box));
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind);
    style.m_kind = CDrawing::typeBox;
    CXPropList defaults;
    defaults.AddTail(&style);
    CSortInfo sort(project);
    sort.setStrInfo(0, QStringLiteral("Surname"), false);
    const QString name = QStringLiteral("Renamed");

    struct Row
    {
        const char *what;
        std::function<bool()> call;
    };
    const Row rows[] = {
        {"insert a box", [&] { return model.InsertPosition(15, box, nullptr, 0, false); }},
        {"copy a box's look", [&] { return model.CopyBoxFormat(box, other); }},
        {"move boxes", [&] { return model.MovePositions(&boxes, other, 1, false, false); }},
        {"change the order", [&] { return model.ChangeOrder(ObjOf(box), true, nullptr); }},
        {"size a box",
         [&] {
             return model.SetBoxSize(boxElement, {3, 2});
         }},
        {"delete", [&] { return model.DeleteObjects(&boxes, drawn.Chart(), nullptr); }},
        {"unanchor", [&] { return model.UnanchorObjects(&boxes, drawn.Chart(), nullptr); }},
        {"unanchor one box", [&] { return model.UnanchorFromBox(box, drawn.Chart(), nullptr); }},
        {"insert an auxiliary line",
         [&] {
             return model.InsertAuxLine(nullptr, drawn.Chart(), boxElement, otherElement, 3, 2,
                                        nullptr);
         }},
        {"insert a floating object",
         [&] { return model.InsertFloatingObject(&defaults, subChart.Get(), nullptr, 0); }},
        {"insert a comment",
         [&] { return model.InsertComment(boxElement, drawn.Chart(), nullptr); }},
        {"place a line",
         [&] {
             return model.SetObjectPlacement(floating, {2, 2, 3, 3}, 6, 0, nullptr);
         }},
        {"place an object",
         [&] {
             return model.PlaceObject(floating, {2, 2, 3, 3}, 0, nullptr);
         }},
        {"bind an object",
         [&] {
             return model.SetObjectBinding(drawn.Chart(), floating, nullptr, CDrawing::bindSubChart,
                                           2, 0);
         }},
        {"rebind an object", [&] { return model.RebindObject(drawing.Get(), drawn.Chart()); }},
        {"break off a sub-chart",
         [&] { return bool(model.InsertSubChartBreak(top, 0, nullptr, true)); }},
        {"rename a sub-chart", [&] { return model.RenameSubChart(name, subChart.Get()); }},
        {"fit pages",
         [&] {
             return model.FitPageSize({subChart.Get()}, {20, 20});
         }},
        {"fit the chart's pages", [&] { return model.FitPageSizeOfChart(chart); }},
        {"size a page",
         [&] {
             return model.SetPageSize(subChart.Get(), {9, 9}, nullptr);
         }},
        {"place the chart on its page",
         [&] { return model.SetChartOffset(subChart.Get(), 1, 1, true, true, nullptr); }},
        {"sort boxes", [&] { return model.SortChildren(top, &sort); }},
    };
    const CProjectRecording before = ChartState(*project);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        MarkLastResult(model);
        EXPECT_FALSE(row.call());
        EXPECT_EQ(model.LastResult(), kCancelledCode) << "no step was opened";
        EXPECT_FALSE(project->GetUndoSteps(nullptr));
        EXPECT_FALSE(model.IsModified());
        const auto changed = ChartDifferences(before, ChartState(*project));
        EXPECT_TRUE(changed.empty()) << changed.front();
    }
    EXPECT_EQ(model.GetLastFloatingObject(), nullptr);
}

} // namespace kvx::test::ChartModelReadOnlyTest

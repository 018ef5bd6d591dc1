// New charts made in a scenario by copying a chart, one sub-chart or a branch of real boxes:
// what the new chart holds, in which hierarchy it lives, what a single copy leaves out, that
// no chart made on the way remains, and that one undo step takes the new chart back.

#include "CopyChartProject.h"
#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Smorvale/Model/XIterator.h"
#include "SubChartTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::ScenarioChartCopyTest {

using copy_chart_project::BuildBranch;
using copy_chart_project::ChartProject;
using copy_chart_project::TreeBoard;

class ScenarioChartCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(model.root, nullptr);
        BuildBranch(model, model.LineFormat(3)); // T(10(11(13),12))
    }

    long UndoSteps()
    {
        XPtr<XIterator> steps;
        model.project->GetUndoSteps(&steps);
        return steps ? steps->Count() : 0;
    }
    int Hierarchies()
    {
        XPtr<XIterator> list;
        model.scenario->GetHierarchies(&list);
        return list ? list->Count() : 0;
    }
    int ChartsOf(CHierarchy &hierarchy)
    {
        XPtr<XIterator> list;
        hierarchy.GetCharts(&list);
        return list ? list->Count() : 0;
    }
    /// A sub-chart of the model chart starting at the box of that id, in a step of its own.
    CSubChart *SubChartAt(int id)
    {
        CDoingScope step(model.project.Get());
        XPtr<CDataUnknown> made = model.project->CreateObject(model.chart, ciSubChart, id, nullptr);
        return dynamic_cast<CSubChart *>(made.Get());
    }
    /// Makes a chart copied from `source`; answers it (null when none was made).
    CChart *Copy(CDataUnknown *source, CDataUnknown *reference, bool single)
    {
        XPtr<XChart> out;
        const int id =
            model.scenario->CreateChart(&out, static_cast<XObject *>(source),
                                        static_cast<XObject *>(reference), nullptr, single);
        made = out;
        auto *chart = dynamic_cast<CChart *>(out.Get());
        EXPECT_EQ(chart ? chart->GetId() : -1, id);
        return chart;
    }
    static CSubChart *MainOf(CChart &chart)
    {
        XPtr<XChSubChart> main;
        chart.GetChartSubChart(&main);
        return dynamic_cast<CSubChart *>(main.Get());
    }
    static std::string TreeOf(CChart &chart)
    {
        CSubChart *main = MainOf(chart);
        return main ? TreeBoard::Text(main->Root()) : std::string("no main sub-chart");
    }

    ChartProject model;
    XPtr<XChart> made;
};

TEST_F(ScenarioChartCopy, AChartCopyGetsANewHierarchyWithTheRecordsAndGoesInOneUndoStep)
{
    const long steps = UndoSteps();
    CChart *copy = Copy(model.chart, nullptr, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(TreeOf(*copy), "T(10(11(13),12))");
    auto *hierarchy = dynamic_cast<CHierarchy *>(copy->GetHolder());
    ASSERT_NE(hierarchy, nullptr);
    EXPECT_NE(hierarchy, model.hierarchy);
    EXPECT_EQ(hierarchy->GetHolder(), model.scenario.Get());
    for (int id : {10, 11, 12, 13})
        EXPECT_TRUE(hierarchy->GetRecord(id, nullptr)) << id;
    EXPECT_EQ(Hierarchies(), 2);

    made.Release();
    model.project->UndoRedo(-1);
    EXPECT_EQ(Hierarchies(), 1) << "the copy and its hierarchy go at once";
    EXPECT_EQ(model.Tree(), "T(10(11(13),12))");
}

TEST_F(ScenarioChartCopy, AChartCopiedWithItselfAsReferenceJoinsTheSourcesHierarchy)
{
    CChart *copy = Copy(model.chart, model.chart, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetHolder(), model.hierarchy);
    EXPECT_EQ(TreeOf(*copy), "T(10(11(13),12))");
    EXPECT_EQ(Hierarchies(), 1);
    EXPECT_EQ(ChartsOf(*model.hierarchy), 2);
}

TEST_F(ScenarioChartCopy, AChartOfAnotherScenarioIsNotCopiedAndLeavesNoEmptyChart)
{
    XPtr<XChScenario> other;
    ASSERT_NE(model.project->Creation().NewScenario(&other, nullptr), -1);
    XPtr<XChart> out;
    EXPECT_EQ(
        other->CreateChart(&out, static_cast<XObject *>(model.chart), nullptr, nullptr, false), -1);
    EXPECT_FALSE(out);
    XPtr<XIterator> hierarchies;
    other->GetHierarchies(&hierarchies);
    EXPECT_EQ(hierarchies ? hierarchies->Count() : 0, 0);
}

TEST_F(ScenarioChartCopy, ASingleChartCopyKeepsOneSubChart)
{
    ASSERT_NE(SubChartAt(11), nullptr);
    auto *source = dynamic_cast<CChart *>(model.chart);
    const std::size_t sourceSubCharts = source->MainSubChartCount();
    ASSERT_GE(sourceSubCharts, 2u);
    CChart *copy = Copy(model.chart, nullptr, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->MainSubChartCount(), 1u);
    EXPECT_EQ(source->MainSubChartCount(), sourceSubCharts) << "the source keeps its own";
    CChart *full = Copy(model.chart, nullptr, false);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->MainSubChartCount(), sourceSubCharts);
}

TEST_F(ScenarioChartCopy, ASubChartCopyShowsTheSubChartsBoxesInANewChart)
{
    CSubChart *eleven = SubChartAt(11);
    ASSERT_NE(eleven, nullptr);
    const long steps = UndoSteps();
    CChart *copy = Copy(eleven, nullptr, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(TreeOf(*copy), "T(11(13))") << "the boxes the sub-chart shows, and only those";
    made.Release();
    model.project->UndoRedo(-1);
    EXPECT_EQ(Hierarchies(), 1);
}

TEST_F(ScenarioChartCopy, ASingleSubChartCopyLeavesTheNestedSubChartsAndNoTemporaryChart)
{
    CSubChart *eleven = SubChartAt(11);
    ASSERT_NE(eleven, nullptr);
    ASSERT_NE(SubChartAt(13), nullptr);
    auto *source = dynamic_cast<CChart *>(model.chart);
    const std::size_t sourceSubCharts = source->MainSubChartCount();
    const int charts = ChartsOf(*model.hierarchy);

    CChart *copy = Copy(eleven, nullptr, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ChartsOf(*model.hierarchy), charts) << "the chart made on the way is gone";
    EXPECT_EQ(copy->MainSubChartCount(), 1u) << "no sub-chart nested below the source";
    EXPECT_EQ(source->MainSubChartCount(), sourceSubCharts);
    EXPECT_EQ(TreeOf(*copy), "T(11(13))") << "its boxes are shown in place";
}

TEST_F(ScenarioChartCopy, ABranchCopyPutsTheBranchBelowTheNewChartsTop)
{
    const long steps = UndoSteps();
    CChart *copy = Copy(model.At(11), nullptr, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(TreeOf(*copy), "T(11(13))");
    auto *hierarchy = dynamic_cast<CHierarchy *>(copy->GetHolder());
    ASSERT_NE(hierarchy, nullptr);
    EXPECT_TRUE(hierarchy->GetRecord(13, nullptr));
    EXPECT_EQ(model.Tree(), "T(10(11(13),12))") << "the source stays";

    CChart *single = Copy(model.At(11), nullptr, true);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(TreeOf(*single), "T(11(13))");
    EXPECT_EQ(ChartsOf(*model.hierarchy), 1) << "the chart made on the way is gone";

    made.Release();
    model.project->UndoRedo(-1);
    model.project->UndoRedo(-1);
    EXPECT_EQ(Hierarchies(), 1);
}

TEST_F(ScenarioChartCopy, ASingleEmptyChartNamesItsSubChartAndStartsWithOneBox)
{
    const long steps = UndoSteps();
    XPtr<XChart> out;
    ASSERT_NE(model.scenario->CreateChart(&out, nullptr, nullptr, nullptr, true), -1);
    auto *chart = dynamic_cast<CChart *>(out.Get());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(UndoSteps(), steps + 1);
    CSubChart *main = MainOf(*chart);
    ASSERT_NE(main, nullptr);
    XVariant name;
    main->GetValue(name);
    EXPECT_EQ(name.GetText(), annot::EngineText(annot::textFirstSubChart));
    EXPECT_FALSE(name.GetText().isEmpty());
    ASSERT_EQ(main->Root()->Children().size(), 1u);
    auto *hierarchy = dynamic_cast<CHierarchy *>(chart->GetHolder());
    ASSERT_NE(hierarchy, nullptr);
    EXPECT_TRUE(hierarchy->GetRecord(main->Root()->Children().front()->GetId(), nullptr));

    XPtr<XChart> plain;
    ASSERT_NE(model.scenario->CreateChart(&plain, nullptr, nullptr, nullptr, false), -1);
    EXPECT_TRUE(MainOf(*dynamic_cast<CChart *>(plain.Get()))->Root()->Children().empty());
}

TEST_F(ScenarioChartCopy, AnEmptyChartsSubChartTakesTheLookOfItsTemplateSubChart)
{
    auto *templateSubChart = dynamic_cast<CSubChart *>(model.root->GetHolder());
    ASSERT_NE(templateSubChart, nullptr);
    {
        CDoingScope step(model.project.Get());
        const std::uint32_t options = 2;
        templateSubChart->SetFieldValue(CSubChart::optionsTag, &options, 0);
    }
    XPtr<XChart> out;
    ASSERT_NE(model.scenario->CreateChart(&out, nullptr, static_cast<XObject *>(templateSubChart),
                                          nullptr, false),
              -1);
    CSubChart *main = MainOf(*dynamic_cast<CChart *>(out.Get()));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Options(), 2u);
    EXPECT_TRUE(main->Root()->Children().empty()) << "the look, not the boxes";
}

TEST_F(ScenarioChartCopy, AnEmptyChartTakesTheBoxDesignsOfItsTemplatesChart)
{
    auto *source = dynamic_cast<CChart *>(model.chart);
    ASSERT_NE(source, nullptr);
    {
        CDoingScope step(model.project.Get());
        ASSERT_TRUE(source->GetBoxDesign(5, nullptr));
    }
    ASSERT_TRUE(source->FindChild(ciBoxDesign, 5, nullptr));
    XPtr<XChart> formatted;
    ASSERT_NE(model.scenario->CreateChart(&formatted, nullptr,
                                          static_cast<XObject *>(model.root->GetHolder()), nullptr,
                                          false),
              -1);
    XPtr<XChart> plain;
    ASSERT_NE(model.scenario->CreateChart(&plain, nullptr, nullptr, nullptr, false), -1);
    EXPECT_TRUE(
        static_cast<XObj *>(formatted.Get())->AsDataUnknown()->FindChild(ciBoxDesign, 5, nullptr));
    EXPECT_FALSE(
        static_cast<XObj *>(plain.Get())->AsDataUnknown()->FindChild(ciBoxDesign, 5, nullptr));
}

TEST_F(ScenarioChartCopy, AnEmptyChartsTitlesKeepTheTextStyleTheirDesignGivesThem)
{
    constexpr int titleType = 3;
    CDesignItem *item = sub_chart_test::OwnedDesignItem(
        sub_chart_test::SubChartDesignOf(model.chart), titleType, xpTextStyle);
    ASSERT_NE(item, nullptr);
    {
        CDoingScope step(model.project.Get());
        XPropAuto<CTextStyleProp> look(CTextStyle::mFaceName);
        look.SetFaceName(QStringLiteral("Georgia"));
        item->SetProp(&look);
    }
    const auto faceOf = [](CChart &chart, int type) {
        XPtr<CSubTitle> title;
        if (!MainOf(chart) || !MainOf(chart)->GetSubTitle(type, &title) || !title)
            return QStringLiteral("no title");
        XPropAuto<CTextStyleProp> style(CTextStyle::mFaceName);
        return title->GetTextStyle(style) ? style.FaceName() : QStringLiteral("no style");
    };
    ASSERT_NE(faceOf(*dynamic_cast<CChart *>(model.chart), titleType), QStringLiteral("Georgia"))
        << "the template's own title is not what the new chart's title takes";

    const int anyMode = 5;
    model.project->Document().StoreDocumentMode(anyMode);
    XPtr<XChart> out;
    ASSERT_NE(model.scenario->CreateChart(
                  &out, nullptr, static_cast<XObject *>(model.root->GetHolder()), nullptr, false),
              -1);
    EXPECT_EQ(model.project->Document().DocumentMode(), anyMode) << "the mode is put back";
    model.project->Document().StoreDocumentMode(0);
    auto *chart = dynamic_cast<CChart *>(out.Get());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(faceOf(*chart, titleType), QStringLiteral("Georgia"));
    EXPECT_NE(faceOf(*chart, titleType + 1), QStringLiteral("Georgia"));

    XPtr<XChart> plain;
    ASSERT_NE(model.scenario->CreateChart(&plain, nullptr, nullptr, nullptr, false), -1);
    EXPECT_NE(faceOf(*dynamic_cast<CChart *>(plain.Get()), titleType), QStringLiteral("Georgia"));
}

TEST_F(ScenarioChartCopy, AChartMadeInAFailingStepIsNotHandedOut)
{
    const int hierarchies = Hierarchies();
    model.project->OpenStep(0, 0, true);
    model.project->SetResult(prFailed, false); // an earlier part of the step went wrong
    XPtr<XChart> out;
    EXPECT_EQ(model.scenario->CreateChart(
                  &out, nullptr, static_cast<XObject *>(model.root->GetHolder()), nullptr, true),
              -1);
    EXPECT_FALSE(out);
    model.project->CloseStep(0, false);
    EXPECT_EQ(Hierarchies(), hierarchies) << "the failed step takes the chart back";
}

TEST_F(ScenarioChartCopy, ASourceOfAnotherClassMakesNothing)
{
    XPtr<CDataUnknown> drawing;
    {
        CDoingScope step(model.project.Get());
        drawing = model.project->CreateObject(model.chart, ciDrawing, 1, nullptr);
    }
    ASSERT_TRUE(drawing);
    for (CDataUnknown *source : {drawing.Get(), static_cast<CDataUnknown *>(model.hierarchy)}) {
        XPtr<XChart> out;
        EXPECT_EQ(model.scenario->CreateChart(&out, static_cast<XObject *>(source), nullptr,
                                              nullptr, false),
                  -1);
        EXPECT_FALSE(out);
        EXPECT_EQ(Hierarchies(), 1);
    }
}

} // namespace kvx::test::ScenarioChartCopyTest

// Copies of whole charts and sub-charts of real boxes: a chart into a chart of another
// hierarchy of its scenario brings the records along, charts of different scenarios are not
// copied, and a sub-chart copied into another project arrives with its branch, its formats and
// the auxiliary lines between its boxes.

#include "CopyChartProject.h"
#include "Corvalin/Copy/ChartIntoChartCopy.h"
#include "Corvalin/Copy/SubChartCopy.h"
#include "Corvalin/Styles/AuxLineStyle.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartIntoChartCopyTest {

using copy_chart_project::BuildBranch;
using copy_chart_project::ChartProject;

/// A chart of a new hierarchy of the same scenario, and its main sub-chart's root box.
struct OtherHierarchy
{
    explicit OtherHierarchy(ChartProject &chart)
    {
        XPtr<XChHierarchy> made;
        chart.scenario->CreateHierarchy(&made);
        hierarchy = dynamic_cast<CHierarchy *>(made.Get());
        XPtr<XChart> chartMade;
        if (hierarchy)
            hierarchy->CreateChart(&chartMade);
        chartData = chartMade ? static_cast<XObj *>(chartMade.Get())->AsDataUnknown() : nullptr;
        XPtr<XChSubChart> main;
        if (chartMade && chartMade->GetChartSubChart(&main))
            root = dynamic_cast<CSubChart *>(main.Get())->Root();
    }
    CHierarchy *hierarchy = nullptr;
    CDataUnknown *chartData = nullptr;
    CPosition *root = nullptr;
};

TEST(ChartIntoChartCopy, IntoAnotherHierarchyOfTheScenarioBringsTheRecords)
{
    ChartProject chart;
    ASSERT_NE(chart.root, nullptr);
    BuildBranch(chart, chart.LineFormat(3));
    OtherHierarchy other(chart);
    ASSERT_NE(other.root, nullptr);

    const auto personCount = [&chart] {
        XPtr<XIterator> persons;
        chart.scenario->GetPersons(&persons);
        int count = 0;
        persons->xiRestart();
        for (XPtr<XObj> element; persons->Next(element);)
            ++count;
        return count;
    };
    const int persons = personCount();

    CChartIntoChartCopy copy(static_cast<XObject *>(other.chartData));
    EXPECT_EQ(copy.CopyFromChart(static_cast<XObject *>(chart.chart)),
              CChartIntoChartCopy::EResult::Copied);
    EXPECT_EQ(copy_chart_project::TreeBoard::Text(other.root), "T(10(11(13),12))");
    for (int id : {10, 11, 12, 13}) {
        XPtr<XChRecord> record;
        EXPECT_TRUE(other.hierarchy->GetRecord(id, &record)) << id;
    }
    EXPECT_EQ(personCount(), persons) << "the copied records show the scenario's persons";
    EXPECT_EQ(chart.Tree(), "T(10(11(13),12))") << "the source chart stays";
}

TEST(ChartIntoChartCopy, ChartsOfDifferentScenariosAreNotCopied)
{
    ChartProject source;
    ChartProject target;
    ASSERT_NE(source.root, nullptr);
    ASSERT_NE(target.root, nullptr);
    BuildBranch(source, source.LineFormat(3));
    CChartIntoChartCopy copy(static_cast<XObject *>(target.chart));
    EXPECT_EQ(copy.CopyFromChart(static_cast<XObject *>(source.chart)),
              CChartIntoChartCopy::EResult::NothingToCopy);
    EXPECT_EQ(target.Tree(), "T");
}

TEST(SubChartCopy, IntoAnotherProjectBringsTheBranchAndItsFormats)
{
    ChartProject source;
    ChartProject target;
    ASSERT_NE(source.root, nullptr);
    ASSERT_NE(target.root, nullptr);
    CDataUnknown *line = source.LineFormat(5);
    BuildBranch(source, line);

    CSubChartCopy copy(static_cast<XObject *>(target.root->GetHolder()));
    EXPECT_EQ(copy.CopyFromSubChart(static_cast<XObject *>(source.root->GetHolder())),
              CBranchCopy::EResult::Copied);
    EXPECT_EQ(target.Tree(), "T(10(11(13),12))");
    CDataUnknown *copiedLine = target.At(11)->Format(CPosition::fsLine);
    ASSERT_NE(copiedLine, nullptr);
    EXPECT_EQ(copiedLine->GetFactory(), target.project.Get());
    EXPECT_EQ(target.EqualLines(line), 1u);
    auto *subChart = dynamic_cast<CSubChart *>(target.root->GetHolder());
    for (CDataUnknown *format : {subChart->BoxFormat(), subChart->Background(), subChart->Shadow()})
        EXPECT_TRUE(!format || format->GetFactory() == target.project.Get());
}

/// The ids of the auxiliary lines a sub-chart lists as its own.
std::vector<int> auxLineIdsOf(CDataUnknown *subChart)
{
    std::vector<int> ids;
    XPtr<XIterator> lines;
    if (auto *typed = dynamic_cast<CSubChart *>(subChart); typed && typed->GetAuxLines(&lines))
        for (XPtr<XObj> line; lines->Next(line);)
            ids.push_back(line->AsDataUnknown()->GetId());
    return ids;
}

TEST(SubChartCopy, BringsTheAuxiliaryLinesBetweenItsBoxesWithTheirLook)
{
    ChartProject source;
    ChartProject target;
    ASSERT_NE(source.root, nullptr);
    ASSERT_NE(target.root, nullptr);
    BuildBranch(source, source.LineFormat(5));
    const int lineId = source.AuxLineBetween(11, 13);
    ASSERT_NE(lineId, -1);
    ASSERT_EQ(auxLineIdsOf(source.root->GetHolder()), std::vector<int>{lineId});
    XPtr<XObj> sourceLine;
    ASSERT_TRUE(source.chart->FindChild(ciAuxLine, lineId, &sourceLine));
    {
        XPropAuto<CAuxLineStyleProp> look(CAuxLineStyle::mLineMode);
        look.m_lineMode = nmAux::pathUnderBoxes;
        CDoingScope step(source.project.Get());
        sourceLine->AsDataUnknown()->SetProp(&look);
    }

    CSubChartCopy copy(static_cast<XObject *>(target.root->GetHolder()));
    ASSERT_EQ(copy.CopyFromSubChart(static_cast<XObject *>(source.root->GetHolder())),
              CBranchCopy::EResult::Copied);

    EXPECT_EQ(auxLineIdsOf(target.root->GetHolder()), std::vector<int>{lineId});
    XPtr<XObj> copiedLine;
    ASSERT_TRUE(target.chart->FindChild(ciAuxLine, lineId, &copiedLine));
    XPropAuto<CAuxLineStyleProp> look(CAuxLineStyle::mLineMode | CAuxLineStyle::mFirstPosition);
    ASSERT_TRUE(copiedLine->AsDataUnknown()->GetProp(&look, false));
    EXPECT_EQ(look.m_lineMode, nmAux::pathUnderBoxes);
    CDataUnknown *end = look.m_firstPosition ? look.m_firstPosition->AsDataUnknown() : nullptr;
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetFactory(), target.project.Get());
}

} // namespace kvx::test::ChartIntoChartCopyTest

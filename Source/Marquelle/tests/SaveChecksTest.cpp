// Before a save the writer reports what the format cannot hold: drawings bound to the chart
// area rather than to a box (one error naming every such drawing), and none for free ones.
#include "ZtmlTestSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/ChartDownLevel/RebindDrawing.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

namespace SaveChecksTest {

using namespace ZTML::test;

class SaveChecks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = kvx::CProject::MakeProject();
        generator = std::make_unique<kvx::test::COrgGenerator>(*project, 12);
        generator->SetWithPersons(false);
        ASSERT_EQ(generator->Build(), kvx::test::COrgGenerator::EBuild::Built);
        auto *chart = dynamic_cast<kvx::XChart *>(
            static_cast<kvx::XDataUnknown *>(generator->Charts().front()));
        kvx::XPtr<kvx::XChSubChart> main;
        ASSERT_TRUE(chart && chart->GetChartSubChart(&main) && main);
        subChart = dynamic_cast<kvx::CSubChart *>(main.Get());
        project->ExchAttr(-68, static_cast<kvx::CDataUnknown *>(subChart), kvx::ciSubChart);
        ASSERT_EQ(ZTX::DownLevelSubChartOf(project.Get()), subChart);
    }

    void TearDown() override
    {
        generator.reset();
        if (project)
            project->ClearHistory(true, true);
    }

    /// A drawing on the sub-chart's chart, bound as `horizontal` and `vertical` say.
    void addDrawing(std::int32_t horizontal, std::int32_t vertical)
    {
        kvx::XPtr<kvx::XChart> chart;
        subChart->GetChart(&chart);
        auto *own = dynamic_cast<kvx::CChart *>(chart.Get());
        ASSERT_NE(own, nullptr);
        kvx::XPtr<kvx::CDrawing> drawing;
        ASSERT_NE(own->AddDrawing({&drawing, nullptr, kvx::CDrawing::childNone}), -1);
        kvx::XPropAuto<kvx::CDrawingStyleProp> style(kvx::CDrawingStyle::mOptions1 |
                                                     kvx::CDrawingStyle::mOptions2);
        style.m_options1 = horizontal;
        style.m_options2 = vertical;
        project->ExecuteCommand(
            kvx::XCommand(static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(drawing.Get())),
                          static_cast<kvx::XProperty *>(&style)));
    }

    /// The kinds of the errors a check before a save reports, and the drawings of the
    /// rebinding; empty when it reports none.
    std::vector<int> check(std::size_t *rebound = nullptr)
    {
        kvx::XPtr<KeepingSink> sink;
        sink.Assign(new KeepingSink);
        kvx::XPtr<ZT4::CWriter> writer;
        writer.Assign(new ZT4::CWriter(sink.Get()));
        kvx::XPtr<kvx::XIterator> errors;
        const bool reported = writer->CheckBeforeSave(project.Get(), &errors);
        EXPECT_EQ(reported, bool(errors));
        std::vector<int> kinds;
        if (!errors)
            return kinds;
        errors->xiRestart();
        kvx::XPtr<kvx::XObj> next;
        while (errors->Next(next) && next) {
            auto *error = dynamic_cast<kvx::XSaveError *>(next.Get());
            EXPECT_NE(error, nullptr);
            if (!error)
                break;
            kinds.push_back(error->GetKind());
            if (auto *rebind = dynamic_cast<ZTX::ERebindDrawing *>(error); rebind && rebound)
                *rebound = rebind->DrawingCount();
        }
        return kinds;
    }

    kvx::XPtr<kvx::CProject> project;
    std::unique_ptr<kvx::test::COrgGenerator> generator;
    kvx::CSubChart *subChart = nullptr;
};

TEST_F(SaveChecks, FreeDrawingsAreNoError)
{
    EXPECT_TRUE(check().empty());
    addDrawing(0, 0);
    EXPECT_TRUE(check().empty());
}

TEST_F(SaveChecks, DrawingsBoundToTheChartAreaAreOneErrorOf144)
{
    addDrawing(ZTX::ERebindDrawing::bindCentre, 0);
    addDrawing(0, ZTX::ERebindDrawing::bindBottom);
    addDrawing(0, 0);
    addDrawing(ZTX::ERebindDrawing::bindRight, ZTX::ERebindDrawing::bindTop);
    std::size_t rebound = 0;
    EXPECT_EQ(check(&rebound), std::vector<int>{144});
    EXPECT_EQ(rebound, 3u) << "every bound drawing, not the free one";
}

} // namespace SaveChecksTest

// Before a save the writer reports what the format cannot hold: drawings bound to the chart
// area rather than to a box (one error naming every such drawing), and none for free ones.
// The writers' tests of a drawing's kind and of project parameters use the same chart.
#include "ZtmlTestSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/ChartDownLevel/RebindDrawing.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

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

    /// A drawing on the sub-chart's chart, bound as `horizontal` and `vertical` say, of `kind`
    /// when it is not 0.
    kvx::XPtr<kvx::CDrawing> addDrawing(std::int32_t horizontal, std::int32_t vertical,
                                        std::int32_t kind = 0)
    {
        kvx::XPtr<kvx::XChart> chart;
        subChart->GetChart(&chart);
        auto *own = dynamic_cast<kvx::CChart *>(chart.Get());
        kvx::XPtr<kvx::CDrawing> drawing;
        EXPECT_NE(own, nullptr);
        if (!own || own->AddDrawing({&drawing, nullptr, kvx::CDrawing::childNone}) == -1) {
            ADD_FAILURE() << "no drawing made";
            return drawing;
        }
        kvx::XPropAuto<kvx::CDrawingStyleProp> style(
            kvx::CDrawingStyle::mOptions1 | kvx::CDrawingStyle::mOptions2 |
            (kind ? kvx::CDrawingStyle::mKind : 0));
        style.m_options1 = horizontal;
        style.m_options2 = vertical;
        style.m_kind = kind;
        project->ExecuteCommand(
            kvx::XCommand(static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(drawing.Get())),
                          static_cast<kvx::XProperty *>(&style)));
        return drawing;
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

TEST_F(SaveChecks, TheWritersTellDrawingsByTheKindTheirStyleReports)
{
    struct Row
    {
        std::int32_t kind;
        bool line, shape, text, picture;
    };
    const Row rows[] = {
        {1, true, false, false, false}, {2, false, true, false, false},
        {3, false, true, true, false},  {4, false, true, true, false},
        {5, false, true, true, false},  {6, false, true, false, true},
        {8, false, true, true, false},  {7, false, true, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.kind);
        kvx::XPtr<kvx::CDrawing> drawing = addDrawing(0, 0, row.kind);
        ASSERT_TRUE(drawing);
        auto *object = static_cast<kvx::XDataUnknown *>(drawing.Get());
        EXPECT_EQ(ZT4::GetDrawingKind(object), row.kind);
        EXPECT_EQ(ZT4::IsLineDrawing(object), row.line);
        EXPECT_EQ(ZT4::IsShapeDrawing(object), row.shape);
        EXPECT_EQ(ZT4::IsTextDrawing(object), row.text);
        EXPECT_EQ(ZT4::IsPictureDrawing(object), row.picture);
    }
    EXPECT_EQ(ZT4::GetDrawingKind(nullptr), 0);
    EXPECT_FALSE(ZT4::IsShapeDrawing(nullptr));
}

TEST_F(SaveChecks, LongParametersAreWholeNumbersOnly)
{
    kvx::XVariant number;
    number.SetInt(7);
    project->Parameters().SetParamValue(1071, -1, number);
    kvx::XVariant text;
    text.SetText(QStringLiteral("7"));
    project->Parameters().SetParamValue(1072, -1, text);
    std::int32_t value = 0;
    EXPECT_TRUE(ZT4::GetLongParameter(project.Get(), 1071, value, -5));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(ZT4::GetLongParameter(project.Get(), 1072, value, -5));
    EXPECT_EQ(value, -5);
    EXPECT_FALSE(ZT4::GetLongParameter(project.Get(), 1081, value, 3));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(ZT4::GetLongParameter(nullptr, 1071, value, 4));
    EXPECT_EQ(value, 4);
}

} // namespace SaveChecksTest

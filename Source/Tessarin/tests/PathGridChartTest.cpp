// The routing grid of a chart: what a rebuild records from the chart's boxes, connectors and
// aux lines, the box-count rule, a box list with a hole, and the grid's life in the chart's
// aux-line pass.

#include "BoxSizesSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "PathGridReference.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/ChartLinePasses.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTConnector.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kvx::test::PathGridChartTest {

using BoxSizesSupport::giveBoxSizes;

using Utils::Path::CPathConstructInfo;

class CGrid : public CPathConstructInfo
{
public:
    using CPathConstructInfo::RecordBoxVerges;
    using CPathConstructInfo::RecordChartVerges;
};

/// What the chart's boxes give the grid: verges per axis and their price in all.
struct SExpected
{
    long vertical = 0;
    long horizontal = 0;
    long long price = 0;
};

SExpected expectedOf(CTessarin &chart)
{
    SExpected expected;
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    auto add = [&](const CDPoint &a, const CDPoint &b, int price) {
        (Utils::Path::IsLineVertical(a, b) ? expected.vertical : expected.horizontal) += 1;
        expected.price += price;
    };
    for (auto at = boxes.GetHeadPosition(); at;) {
        CZTBox *box = boxes.GetNext(at);
        const CDRect r = box->GetRect(false);
        if (!r.IsEmpty()) {
            add(CDPoint(r.left, r.top), CDPoint(r.left, r.bottom), 250);
            add(CDPoint(r.left, r.top), CDPoint(r.right, r.top), 250);
            add(CDPoint(r.right, r.top), CDPoint(r.right, r.bottom), 250);
            add(CDPoint(r.left, r.bottom), CDPoint(r.right, r.bottom), 250);
        }
        const CZTConnector &connector = box->GetConnector();
        for (int i = 0; i < connector.SegmentCount(); ++i) {
            if (const CZTConnectorSegment *segment = connector.SegmentAt(i))
                add(segment->GetStart(), segment->GetEnd(), 100);
        }
    }
    return expected;
}

long long priceOfAll(const CPathConstructInfo &grid)
{
    long long sum = 0;
    for (const auto *verges : {&grid.GetVerticalVerges(), &grid.GetHorizontalVerges()}) {
        for (const auto &[key, verge] : *verges)
            sum += verge.price;
    }
    return sum;
}

class PathGridChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        giveBoxSizes(org, 5);
        chart.Init();
        chart.GetBoxList(&boxes, 0);
        ASSERT_GE(boxes.GetCount(), 10);
    }
    CZTBox *boxAt(int index)
    {
        for (auto at = boxes.GetHeadPosition(); at; --index) {
            CZTBox *box = boxes.GetNext(at);
            if (index == 0)
                return box;
        }
        return nullptr;
    }
    /// A new aux line between the boxes, with the two edge codes, made as the line tool
    /// makes it, and the chart's element of it.
    CZTAuxLine *addLine(CZTBox *from, int fromCode, CZTBox *to, int toCode)
    {
        auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
        XPtr<XObj> made;
        CDoingScope step(org.project.Get());
        if (!owner || !owner->NewAuxLine(&made) || !made)
            return nullptr;
        auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
        CDataUnknown *ends = line ? line->EndsFormat() : nullptr;
        if (!ends)
            return nullptr;
        XPropAuto<CAuxLineStyleProp> style(
            CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition | CAuxLineStyle::mSecondEnd |
            CAuxLineStyle::mSecondPosition);
        style.m_firstEnd = static_cast<std::uint8_t>(fromCode);
        style.m_secondEnd = static_cast<std::uint8_t>(toCode);
        style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(recordOf(from)));
        style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(recordOf(to)));
        ends->SetProp(&style);
        auto *element = new CZTAuxLine(made.Get(), &chart, nullptr, nullptr, 0, 0);
        chart.Items().GetAuxLineList().AddTail(element);
        return element;
    }
    static CRecord *recordOf(CZTBox *box)
    {
        auto *position = dynamic_cast<CPosition *>(box->GetRecord());
        return position ? position->Record() : nullptr;
    }

    CGeneratedChart org{60, COrgGenerator::EShape::Organisation, false, 11,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    CZTBoxList boxes;
};

TEST_F(PathGridChart, ARebuildRecordsEveryBoxSideAndConnectorSegmentAtTheirPrices)
{
    CPathConstructInfo &grid = chart.Items().GetPathConstructInfo();
    grid.DoRebuild(&chart, CZTAuxLine::ModelsOf(chart.Items().GetAuxLineList()), true);
    ASSERT_TRUE(grid.WasInit());
    const SExpected expected = expectedOf(chart);
    ASSERT_GT(expected.vertical, 4 * 10);
    ASSERT_GT(expected.price, 250LL * 4 * boxes.GetCount()) << "connector segments too";
    EXPECT_EQ(grid.GetCountLines(true), expected.vertical);
    EXPECT_EQ(grid.GetCountLines(false), expected.horizontal);
    EXPECT_EQ(priceOfAll(grid), expected.price);
    // Long segments across the laid-out chart cost what the walk over the verges says.
    const CDRect all = chart.GetBoxSizes(false, true, nullptr);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(all.left - 1, all.right + 1);
    std::uniform_real_distribution<double> y(all.top - 1, all.bottom + 1);
    int paid = 0;
    for (int i = 0; i < 200; ++i) {
        const CDPoint p(x(random), y(random));
        const CDPoint q = i % 2 ? CDPoint(x(random), p.y) : CDPoint(p.x, y(random));
        const int price = grid.GetLinePrice(p, q, 0.02);
        EXPECT_EQ(price, PathGridReference::scanLinePrice(grid, p, q, 0.02));
        paid += price > 0;
    }
    EXPECT_GT(paid, 50) << "most long segments cross something";
}

TEST_F(PathGridChart, ABuiltGridIsKeptUnlessForcedAndNoChartChangesNothing)
{
    CPathConstructInfo &grid = chart.Items().GetPathConstructInfo();
    grid.DoRebuild(nullptr, {}, true);
    EXPECT_FALSE(grid.WasInit());
    grid.DoRebuild(&chart, CZTAuxLine::ModelsOf(chart.Items().GetAuxLineList()), false);
    ASSERT_TRUE(grid.WasInit());
    // A box moved far to the right of the chart: a vertical segment through its new place
    // crosses its top and bottom only once the grid is rebuilt by force.
    CZTBox *moved = boxAt(3);
    const CDRect was = moved->GetRect(false);
    moved->SetPosition(moved->GetPosition().x + 1000, moved->GetPosition().y);
    const CDRect now = moved->GetRect(false);
    ASSERT_GT(now.left, was.right);
    const double x = (now.left + now.right) / 2;
    const CDPoint top(x, now.top - 1), bottom(x, now.bottom + 1);
    grid.DoRebuild(&chart, CZTAuxLine::ModelsOf(chart.Items().GetAuxLineList()), false);
    EXPECT_EQ(grid.GetLinePrice(top, bottom, 0), 0);
    grid.DoRebuild(&chart, CZTAuxLine::ModelsOf(chart.Items().GetAuxLineList()), true);
    EXPECT_EQ(grid.GetLinePrice(top, bottom, 0), 2 * 250);
}

TEST_F(PathGridChart, ANullBoxInTheListIsSkippedAndTheBoxesAfterItStillCount)
{
    CGrid grid;
    EXPECT_FALSE(grid.RecordBoxVerges(nullptr));
    CZTBoxList withHole;
    bool first = true;
    for (auto at = boxes.GetHeadPosition(); at;) {
        withHole.AddTail(boxes.GetNext(at));
        if (first)
            withHole.AddTail(nullptr);
        first = false;
    }
    grid.RecordChartVerges(chart, withHole);
    CGrid whole;
    whole.RecordChartVerges(chart, boxes);
    ASSERT_TRUE(grid.WasInit());
    EXPECT_EQ(grid.GetCountLines(true), whole.GetCountLines(true));
    EXPECT_EQ(grid.GetCountLines(false), whole.GetCountLines(false));
    EXPECT_EQ(priceOfAll(grid), priceOfAll(whole));
}

TEST_F(PathGridChart, TheStoredEdgesOfEveryLineAreBookedAndTheLinePassClearsTheGrid)
{
    CZTBox *a = boxAt(2);
    CZTBox *b = boxAt(7);
    CZTAuxLine *line = addLine(a, 0x35, b, 0x12);
    ASSERT_NE(line, nullptr);
    CPathConstructInfo &grid = chart.Items().GetPathConstructInfo();
    grid.DoRebuild(&chart, CZTAuxLine::ModelsOf(chart.Items().GetAuxLineList()), true);
    struct SWalk : CPathConstructInfo::ISettledAuxEnumer
    {
        bool Enum(XObj *owner, char *code) override
        {
            seen.emplace_back(owner, static_cast<unsigned char>(*code));
            return true;
        }
        std::vector<std::pair<XObj *, int>> seen;
    } atA, atB;
    grid.EnumSettledAuxlineBoxEdge(a->GetRecord(), atA);
    grid.EnumSettledAuxlineBoxEdge(b->GetRecord(), atB);
    ASSERT_EQ(atA.seen.size(), 1u);
    ASSERT_EQ(atB.seen.size(), 1u);
    EXPECT_EQ(atA.seen[0], std::make_pair(line->GetXObj(), 0x35)) << "automatic codes as stored";
    EXPECT_EQ(atB.seen[0], std::make_pair(line->GetXObj(), 0x12));
    chart.LayoutSteps().LinePasses().AuxLinesLayout();
    EXPECT_FALSE(grid.WasInit()) << "the grid lives for one layout of the lines";
}

TEST(PathGridChartRule, AChartWithoutBoxesGetsTheSidesOfItsBoxRectangleAtTwenty)
{
    CTessarin chart(nullptr);
    CPathConstructInfo &grid = chart.Items().GetPathConstructInfo();
    grid.DoRebuild(&chart, CZTAuxLine::ModelsOf(chart.Items().GetAuxLineList()), true);
    ASSERT_TRUE(grid.WasInit());
    EXPECT_EQ(grid.GetCountLines(true) + grid.GetCountLines(false), 4);
    EXPECT_EQ(priceOfAll(grid), 4 * 20);
}

TEST(PathGridChartRule, FromFiveThousandBoxesOnlyTheSidesOfAllBoxesAreVerges)
{
    CGeneratedChart org(5000, COrgGenerator::EShape::Organisation, false, 3,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 9);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    ASSERT_GE(boxes.GetCount(), CPathConstructInfo::fullGridBoxLimit);
    CPathConstructInfo &grid = chart.Items().GetPathConstructInfo();
    grid.DoRebuild(&chart, CZTAuxLine::ModelsOf(chart.Items().GetAuxLineList()), true);
    ASSERT_EQ(grid.GetCountLines(true), 2);
    ASSERT_EQ(grid.GetCountLines(false), 2);
    EXPECT_EQ(priceOfAll(grid), 4 * 20);
    const CDRect all = chart.GetBoxSizes(true, true, nullptr);
    const auto &vertical = grid.GetVerticalVerges();
    EXPECT_EQ(vertical.begin()->first, all.left);
    EXPECT_EQ(vertical.rbegin()->first, all.right);
    EXPECT_EQ(vertical.begin()->second.low, all.top);
    EXPECT_EQ(vertical.begin()->second.high, all.bottom);
    // One box fewer and every box counts again: the list given to the grid decides.
    CGrid fewer;
    CZTBoxList most;
    for (auto at = boxes.GetHeadPosition(); at && most.GetCount() < 4999;)
        most.AddTail(boxes.GetNext(at));
    fewer.RecordChartVerges(chart, most);
    EXPECT_GT(fewer.GetCountLines(true), 2 * 4999);
}

} // namespace kvx::test::PathGridChartTest

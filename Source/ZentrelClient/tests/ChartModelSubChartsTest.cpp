// Sub-charts as the break, rename, page and offset commands change them: a branch broken off
// onto a sub-chart of its own gets a name and the page of the sub-chart it left and is laid
// out afresh; a name is one line; pages fit the largest; the chart's place on its page is
// never negative. Every step undone and redone gives the chart before and after it again.

#include "ChartOpsTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XObject.h"
#include "Tessarin/LayoutRun/ChartOptimizeQueue.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartModelSubChartsTest {

CSubChartStyle PageOf(XChSubChart *subChart)
{
    XPropAuto<CSubChartStyleProp> style(CSubChartStyle::mPageSize | CSubChartStyle::mChartOffset |
                                        CSubChartStyle::mCentreHorz | CSubChartStyle::mCentreVert);
    CSubChart::Of(static_cast<XObj *>(subChart))->GetSubChartStyle(style);
    return style;
}

QString NameOf(XChSubChart *subChart)
{
    QString name;
    subChart->GetSubChartName(&name);
    return name;
}

void ExpectUndoneAndRedone(const CStepRoundTrip &trip)
{
    EXPECT_FALSE(trip.changed.empty());
    EXPECT_TRUE(trip.undone && trip.redone);
    EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
    EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();
}

class ChartModelSubCharts : public ::testing::Test
{
protected:
    /// A box with subordinates of its own below the top box.
    CPosition *Branch(int skip = 0) const
    {
        for (CPosition *box : ChildrenOf(org.Box(0))) {
            if (box->GetKind() == 4 && ChildrenOf(box).size() >= 2 && skip-- == 0)
                return box;
        }
        return nullptr;
    }
    std::size_t SubChartCount() const
    {
        auto *chart = CChart::Of(org.generator->Charts().front());
        XPtr<XIterator> list;
        chart->GetSubCharts(&list);
        return list ? std::size_t(list->Count()) : 0;
    }
    /// The sub-chart's page, made as the page command makes it.
    void GivePage(XChSubChart *subChart, const CDSize &size)
    {
        ASSERT_TRUE(org.Model().SetPageSize(subChart, size, nullptr));
    }

    CModelTestApp app;
    COrgModel org{app, 80};
};

TEST_F(ChartModelSubCharts, ABrokenOffBranchIsNamedByTheChartsCountAndTakesItsPage)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    XPtr<XChSubChart> main = org.FirstSubChart();
    GivePage(main.Get(), {8.5, 11});
    org.project->ClearHistory(true, true);
    CPosition *branch = Branch();
    ASSERT_TRUE(branch);
    const std::size_t listed = SubChartCount();

    XPtr<XChSubChart> made;
    const CStepRoundTrip trip = RoundTrip(org, [&] {
        made = model.InsertSubChartBreak(branch, 0, nullptr, true);
        return made != nullptr;
    });
    ASSERT_TRUE(trip.ran);
    ExpectUndoneAndRedone(trip);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Insert sub-chart break(s)"));
    EXPECT_EQ(NameOf(made.Get()), QStringLiteral("Sub-chart%1").arg(listed + 1))
        << "the number of sub-charts the chart lists, the new one among them";
    EXPECT_NEAR(PageOf(made.Get()).m_pageSize[0], 8.5, 1e-9);
    EXPECT_NEAR(PageOf(made.Get()).m_pageSize[1], 11, 1e-9);
    EXPECT_TRUE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(
        org.project, dynamic_cast<XObject *>(made.Get())->GetKey64()))
        << "the new sub-chart is laid out afresh when it is first shown";

    // A name given is taken as it is.
    CPosition *second = Branch(1);
    ASSERT_TRUE(second);
    const QString name = QStringLiteral("Research branch");
    XPtr<XChSubChart> named = model.InsertSubChartBreak(second, 0, &name, true);
    ASSERT_TRUE(named);
    EXPECT_EQ(NameOf(named.Get()), name);
}

TEST_F(ChartModelSubCharts, RejoiningASubChartIsUndoneAndRedoneWhole)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    CPosition *branch = Branch();
    ASSERT_TRUE(branch);
    XPtr<XChSubChart> made = model.InsertSubChartBreak(branch, 0, nullptr, true);
    ASSERT_TRUE(made);
    const std::size_t listed = SubChartCount();
    const CStepRoundTrip trip = RoundTrip(org, [&] { return model.RejoinSubChart(made.Get()); });
    ASSERT_TRUE(trip.ran);
    ExpectUndoneAndRedone(trip);
    EXPECT_EQ(SubChartCount(), listed - 1) << "redone: the branch is back in the chart above";
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(SubChartCount(), listed) << "undone: the sub-chart is there again";
    EXPECT_TRUE(model.Undo()) << "the break made before stays in the history";
    EXPECT_EQ(SubChartCount(), listed - 1);
}

TEST_F(ChartModelSubCharts, DeletingAChartIsUndoneAndRedoneWhole)
{
    ASSERT_TRUE(org.built);
    ASSERT_GE(org.generator->Charts().size(), 2u);
    auto *chart = dynamic_cast<XChart *>(org.generator->Charts().front());
    ASSERT_NE(chart, nullptr);
    const CStepRoundTrip trip =
        RoundTrip(org, [&] { return org.Model().DeleteChart(chart, nullptr, false); });
    ASSERT_TRUE(trip.ran);
    ExpectUndoneAndRedone(trip);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Delete chart"));
}

/// Sub-charts of a designed organisation taken away, as the Reconnect commands take them: a
/// branch of every level broken off and joined back, a sub-chart that has a sub-chart of its
/// own below it, and the one below first. Each removal is one step: Undo gives the chart
/// before, sub-charts and all, and Redo the chart after, compared as a save walks them.
TEST(ChartModelSubChartUndo, EachRemovalIsUndoneAndRedoneWholeOnADesignedChart)
{
    CModelTestApp app;
    COrgModel org{app, 90, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    // Managers of every level below the top box (the top box's own branch is the chart).
    std::vector<CPosition *> managers;
    for (CPosition *box : org.generator->Boxes())
        if (box != org.Box(0) && box->GetKind() == CPosition::pkSubordinate &&
            ChildrenOf(box).size() >= 2)
            managers.push_back(box);
    ASSERT_GE(managers.size(), 3u);

    const auto expectRoundTrip = [&](XChSubChart *subChart, const char *what) {
        SCOPED_TRACE(what);
        const long undoBefore = org.UndoCount();
        const CStepRoundTrip trip = RoundTrip(org, [&] { return model.RejoinSubChart(subChart); });
        ASSERT_TRUE(trip.ran);
        EXPECT_EQ(org.UndoCount(), undoBefore + 1) << "one step, the history before kept";
        EXPECT_FALSE(trip.changed.empty());
        EXPECT_TRUE(trip.undone && trip.redone);
        EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
        EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();
    };
    for (CPosition *manager : managers) {
        SCOPED_TRACE(testing::Message() << "the branch of box " << manager->GetId());
        XPtr<XChSubChart> made = model.InsertSubChartBreak(manager, 0, nullptr, true);
        ASSERT_TRUE(made);
        expectRoundTrip(made.Get(), "a branch joined back");
        ASSERT_TRUE(model.Undo()); // the sub-chart again
        ASSERT_TRUE(model.Undo()); // and the break: the next starts from the whole chart
    }

    // A sub-chart with one of its own below it: the outer joined back first, then the inner;
    // and once more with the inner first.
    CPosition *outer = nullptr;
    CPosition *inner = nullptr;
    for (CPosition *manager : managers)
        for (CPosition *below : ChildrenOf(manager))
            if (!outer && below->GetKind() == CPosition::pkSubordinate &&
                !ChildrenOf(below).empty()) {
                outer = manager;
                inner = below;
            }
    ASSERT_TRUE(outer && inner) << "a manager below a manager";
    XPtr<XChSubChart> outerChart = model.InsertSubChartBreak(outer, 0, nullptr, true);
    XPtr<XChSubChart> innerChart = model.InsertSubChartBreak(inner, 0, nullptr, true);
    ASSERT_TRUE(outerChart && innerChart);
    expectRoundTrip(outerChart.Get(), "the outer of two nested");
    expectRoundTrip(innerChart.Get(), "then the inner");
    ASSERT_TRUE(model.Undo());
    ASSERT_TRUE(model.Undo());
    expectRoundTrip(innerChart.Get(), "the inner of two nested");
    expectRoundTrip(outerChart.Get(), "then the outer");
}

TEST_F(ChartModelSubCharts, ANameIsOneLine)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    struct Row
    {
        QString given;
        QString stored;
    };
    const Row rows[] = {
        {QStringLiteral("a\nb"), QStringLiteral("a  b")},
        {QStringLiteral("c\r\nd"), QStringLiteral("c  d")},
        {QStringLiteral("e\rf\ng"), QStringLiteral("e  f  g")},
        {QStringLiteral("Headquarters"), QStringLiteral("Headquarters")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.given.toStdString());
        const CStepRoundTrip trip =
            RoundTrip(org, [&] { return model.RenameSubChart(row.given, subChart.Get()); });
        ASSERT_TRUE(trip.ran);
        ExpectUndoneAndRedone(trip);
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Rename sub-chart"));
        EXPECT_EQ(NameOf(subChart.Get()), row.stored);
    }
    MarkLastResult(model);
    EXPECT_FALSE(model.RenameSubChart(QString(), subChart.Get()));
    EXPECT_EQ(model.LastResult(), kCancelledCode) << "no step was opened";
    EXPECT_EQ(NameOf(subChart.Get()), QStringLiteral("Headquarters"));
}

TEST_F(ChartModelSubCharts, PagesFitTheLargestAndTheChartLiesOnItsPage)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    XPtr<XChSubChart> main = org.FirstSubChart();
    XPtr<XChSubChart> split = model.InsertSubChartBreak(Branch(), 0, nullptr, true);
    ASSERT_TRUE(split);
    // The sub-charts of one chart share the page of the chart's sub-chart design.
    GivePage(split.Get(), {8.5, 11});
    EXPECT_NEAR(PageOf(main.Get()).m_pageSize[1], 11, 1e-9);

    CStepRoundTrip trip = RoundTrip(org, [&] {
        return model.FitPageSize({main.Get(), split.Get()}, {9, 9});
    });
    ASSERT_TRUE(trip.ran);
    ExpectUndoneAndRedone(trip);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Change page size"));
    for (XChSubChart *each : {main.Get(), split.Get()}) {
        EXPECT_NEAR(PageOf(each).m_pageSize[0], 9, 1e-9) << "the minimum is wider";
        EXPECT_NEAR(PageOf(each).m_pageSize[1], 11, 1e-9) << "the largest page is higher";
    }
    // Fitted to the chart's own sub-charts the shared page stays as it is.
    const CProjectRecording fitted = ChartState(*org.project);
    EXPECT_TRUE(model.FitPageSizeOfChart(CChart::Of(org.generator->Charts().front())));
    EXPECT_TRUE(ChartDifferences(fitted, ChartState(*org.project)).empty());

    struct Row
    {
        const char *why;
        double x, y;
        bool keepX, keepY;
        double storedX, storedY;
    };
    const Row rows[] = {
        {"a negative offset is 0", -2, 5, true, false, 0, 5},
        {"both kept", 1.5, 0.25, true, true, 1.5, 0.25},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        trip = RoundTrip(org, [&] {
            return model.SetChartOffset(main.Get(), row.x, row.y, row.keepX, row.keepY, nullptr);
        });
        ASSERT_TRUE(trip.ran);
        ExpectUndoneAndRedone(trip);
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Change chart offset"));
        const CSubChartStyle page = PageOf(main.Get());
        EXPECT_NEAR(page.m_chartOffset[0], row.storedX, 1e-9);
        EXPECT_NEAR(page.m_chartOffset[1], row.storedY, 1e-9);
        if (row.keepX) {
            EXPECT_FALSE(page.m_pageFlags & CSubChartStyle::pfCentreHorz);
        }
        if (row.keepY) {
            EXPECT_FALSE(page.m_pageFlags & CSubChartStyle::pfCentreVert);
        }
    }
}

} // namespace kvx::test::ChartModelSubChartsTest

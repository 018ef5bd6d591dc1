// The branch-style optimiser over charts built through the model's own edits: the four
// optimisation styles against hand-worked tables, the branches it never touches, the reorder
// of a tree branch's subordinates, and one undo step taking a whole optimisation back.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/LayoutRun/PageRatioOptimizer.h"
#include "Tessarin/LayoutRun/StOptimizeLayoutCompare.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/PubDataInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace kvx::test::LayoutOptimizerTest {

using Shape = COrgGenerator::EShape;
constexpr int sixColumnTree = 196886;
constexpr int eightColumnTree = 262422;

/// A flat chart (a top box and `subordinates` boxes under it), whose first subordinates get
/// the numbers of subordinates in `below`, added through the model's own edit.
struct SBranches
{
    SBranches(int subordinates, const std::vector<int> &below)
        : org(subordinates + 1, Shape::Flat, false, 3, COrgGenerator::EDesign::Default)
    {
        if (!org.built)
            return;
        CTessarin first(org.subChart.Get());
        first.Init();
        CZTGroupBox *top = topBox(first);
        std::size_t at = 0;
        for (CZTGroupBox *child : top->GetChildList()) {
            if (at >= below.size())
                break;
            auto *position = dynamic_cast<CPosition *>(child->GetRecord());
            for (int i = 0; i < below[at]; ++i) {
                CDoingScope step(org.project.Get());
                XPtr<XChPosition> made;
                position->AddBox(CPosition::awSubordinate, &made);
            }
            ++at;
        }
        org.project->ClearHistory(true, true);
    }
    static CZTBox *topBox(CTessarin &chart)
    {
        CZTGroupBox *root = chart.GetRootGroupBox();
        if (root && root->AsBox())
            return root->AsBox();
        return root && root->HasChilds() ? root->GetChildList().GetHead()->AsBox() : nullptr;
    }
    CGeneratedChart org;
};

int styleOf(CZTGroupBox *node)
{
    int style = -1;
    static_cast<nsLayout::IContour *>(node)->EmployeeStyle(style);
    return style;
}

/// Optimises with `setting` and answers the styles by node: the top box, its subordinates in
/// list order, and the boxes below them.
struct SResult
{
    int root = -1;
    int top = -1;
    std::vector<int> second;
    std::vector<int> third;
};

SResult optimise(CGeneratedChart &org, std::int32_t setting)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CChartStyle style(CChartStyle::mLayoutOptimisation);
    style.m_layoutOptimisation = static_cast<std::int16_t>(setting);
    EXPECT_TRUE(chart.LayoutSteps().OptimizeLayout(&style));
    SResult result;
    CZTBox *top = SBranches::topBox(chart);
    result.root = styleOf(chart.GetRootGroupBox());
    result.top = styleOf(top);
    for (CZTGroupBox *child : top->GetChildList()) {
        result.second.push_back(styleOf(child));
        for (CZTGroupBox *below : child->GetChildList())
            result.third.push_back(styleOf(below));
    }
    return result;
}

TEST(LayoutOptimizer, TwoLevelsFollowTheCountRule)
{
    struct SCase
    {
        int subordinates;
        int setting;
        int top;
        int second;
    };
    const SCase cases[] = {
        {5, 0, bsTreeCenter, bsOneColumn},      {30, 0, sixColumnTree, bsOneColumn},
        {70, 0, eightColumnTree, bsOneColumn},  {12, 0, bsFourColumnsTree, bsOneColumn},
        {30, 1, bsTreeCenter, bsTreeCenter},    {30, 2, bsStaggerCenter, bsOneColumn},
        {5, 3, bsFourColumnsTree, bsOneColumn}, {70, 3, eightColumnTree, bsOneColumn},
    };
    for (const SCase &each : cases) {
        SBranches chart(each.subordinates, {});
        ASSERT_TRUE(chart.org.built);
        const SResult result = optimise(chart.org, each.setting);
        EXPECT_EQ(result.root, bsTreeCenter);
        EXPECT_EQ(result.top, each.top) << each.subordinates << " members, style " << each.setting;
        ASSERT_EQ(result.second.size(), std::size_t(each.subordinates));
        for (int style : result.second)
            EXPECT_EQ(style, each.second) << each.subordinates << ", style " << each.setting;
    }
}

TEST(LayoutOptimizer, DeeperLevelsFollowTheirWidestBranch)
{
    // Level 2 holds branches of 8, 6 and 3 members and leaves; level 3 only leaves.
    SBranches chart(8, {8, 6, 3});
    ASSERT_TRUE(chart.org.built);
    const SResult autoStyle = optimise(chart.org, 0);
    EXPECT_EQ(autoStyle.top, bsStaggerCenter) << "8 members and leaves below";
    ASSERT_EQ(autoStyle.second.size(), 8u);
    EXPECT_EQ(autoStyle.second[0], bsTwoColumns) << "8 members, widest 8";
    EXPECT_EQ(autoStyle.second[1], bsTwoColumns) << "6 members, widest 8";
    EXPECT_EQ(autoStyle.second[2], bsOneColumn) << "3 members";
    for (int style : autoStyle.third)
        EXPECT_EQ(style, bsOneColumn);
    const SResult wide = optimise(chart.org, 1);
    EXPECT_EQ(wide.top, bsTreeCenter);
    EXPECT_EQ(wide.second[0], bsTreeCenter);
    for (int style : wide.third)
        EXPECT_EQ(style, bsOneColumn) << "level 3 follows the deep rule";
    const SResult compact = optimise(chart.org, 3);
    EXPECT_EQ(compact.top, bsFourColumnsTree);
    EXPECT_EQ(compact.second[1], bsTwoColumns);

    SBranches large(4, {13});
    ASSERT_TRUE(large.org.built);
    EXPECT_EQ(optimise(large.org, 0).second[0], bsFourColumns) << "13 members";
    SBranches few(8, {});
    ASSERT_TRUE(few.org.built);
    EXPECT_EQ(optimise(few.org, 2).top, bsStaggerCenter);
}

TEST(LayoutOptimizer, ATopBoxAloneAndTheTablesOutsideTheirLevels)
{
    SBranches alone(0, {});
    ASSERT_TRUE(alone.org.built);
    const SResult result = optimise(alone.org, 0);
    EXPECT_EQ(result.root, bsTreeCenter);
    EXPECT_EQ(result.top, bsTreeCenter);
    CTessarin chart(alone.org.subChart.Get());
    chart.Init();
    chart.Outline().LevelTables().Update();
    EXPECT_EQ(chart.Outline().GetMaxContoures(0), 1);
    EXPECT_EQ(chart.Outline().GetContourWithoutChilds(0), 1);
    EXPECT_EQ(chart.Outline().GetMaxContoures(chart.Outline().LevelTables().GetLength() + 1), 1);
    EXPECT_EQ(
        chart.Outline().GetContourWithoutChilds(chart.Outline().LevelTables().GetLength() + 1), 1);

    SBranches two(5, {2});
    ASSERT_TRUE(two.org.built);
    CTessarin counted(two.org.subChart.Get());
    counted.Init();
    counted.Outline().LevelTables().Update();
    EXPECT_EQ(counted.Outline().LevelTables().GetVisibleLevels(), 3);
    EXPECT_EQ(counted.Outline().GetMaxContoures(1), 5);
    EXPECT_EQ(counted.Outline().GetMaxContoures(2), 2);
    EXPECT_EQ(counted.Outline().GetContourWithoutChilds(1), 4) << "four leaves on level 2";
    EXPECT_EQ(counted.Outline().GetContourWithoutChilds(2), 2);
}

TEST(LayoutOptimizer, CoManagerAndAssistantBranchesAreLeftAlone)
{
    SBranches chart(6, {3, 3});
    ASSERT_TRUE(chart.org.built);
    {
        CTessarin first(chart.org.subChart.Get());
        first.Init();
        CZTBox *top = SBranches::topBox(first);
        ASSERT_EQ(top->GetChildList().GetHead()->SetBranchStyle(bsCoManagers, 256), 0);
    }
    const SResult result = optimise(chart.org, 3);
    EXPECT_EQ(result.second[0], bsCoManagers);
    EXPECT_EQ(result.second[1], bsOneColumn);

    // The assistant groups of a generated organisation keep their styles.
    CGeneratedChart org(400, Shape::Organisation, false, 2, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin whole(org.subChart.Get());
    whole.Init();
    std::map<CZTGroupBox *, int> assistants;
    whole.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if ((styleOf(node) & 0x1F) == 21)
                (*static_cast<std::map<CZTGroupBox *, int> *>(data))[node] = styleOf(node);
        },
        wfHidden, &assistants);
    ASSERT_FALSE(assistants.empty());
    CChartStyle style(CChartStyle::mLayoutOptimisation);
    style.m_layoutOptimisation = 0x20 | 3;
    ASSERT_TRUE(whole.LayoutSteps().OptimizeLayout(&style));
    for (const auto &[node, old] : assistants)
        EXPECT_EQ(styleOf(node), old);
}

TEST(LayoutOptimizer, OverrideSortingOrdersATreeBranchFromBothEnds)
{
    EXPECT_EQ(StOptimizeLayoutCompare::FillFromBothEnds(6),
              (std::vector<std::size_t>{0, 5, 2, 3, 4, 1}));
    EXPECT_EQ(StOptimizeLayoutCompare::FillFromBothEnds(1), (std::vector<std::size_t>{0}));
    EXPECT_TRUE(StOptimizeLayoutCompare::FillFromBothEnds(0).empty());
    EXPECT_EQ(StOptimizeLayoutCompare::FillFromBothEnds(3), (std::vector<std::size_t>{0, 2, 1}));

    // Six subordinates with 1 to 6 members, in a shuffled order.
    SBranches chart(6, {4, 1, 6, 2, 5, 3});
    ASSERT_TRUE(chart.org.built);
    optimise(chart.org, 0x20 | 1); // wide: the top branch is a tree
    CTessarin after(chart.org.subChart.Get());
    after.Init();
    std::vector<int> sizes;
    for (CZTGroupBox *child : SBranches::topBox(after)->GetChildList())
        sizes.push_back(child->CountChildren());
    EXPECT_EQ(sizes, (std::vector<int>{1, 6, 3, 4, 5, 2}));

    SBranches column(6, {4, 1, 6, 2, 5, 3});
    ASSERT_TRUE(column.org.built);
    optimise(column.org, 0x20 | 2); // stagger (3) is one of the tree styles too
    CTessarin staggered(column.org.subChart.Get());
    staggered.Init();
    sizes.clear();
    for (CZTGroupBox *child : SBranches::topBox(staggered)->GetChildList())
        sizes.push_back(child->CountChildren());
    EXPECT_EQ(sizes, (std::vector<int>{1, 6, 3, 4, 5, 2})) << "tree styles 0 to 5 are sorted";

    SBranches plain(6, {4, 1, 6, 2, 5, 3});
    ASSERT_TRUE(plain.org.built);
    optimise(plain.org, 0); // no override bit: the order stays
    CTessarin unsorted(plain.org.subChart.Get());
    unsorted.Init();
    sizes.clear();
    for (CZTGroupBox *child : SBranches::topBox(unsorted)->GetChildList())
        sizes.push_back(child->CountChildren());
    EXPECT_EQ(sizes, (std::vector<int>{4, 1, 6, 2, 5, 3}));
}

TEST(LayoutOptimizer, OneUndoStepTakesTheOptimisationBack)
{
    CGeneratedChart org(400, Shape::Organisation, false, 9, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    std::map<CZTGroupBox *, int> before;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            (*static_cast<std::map<CZTGroupBox *, int> *>(data))[node] = styleOf(node);
        },
        wfHidden, &before);
    CChartStyle style(CChartStyle::mLayoutOptimisation);
    style.m_layoutOptimisation = 0x20 | 0;
    ASSERT_TRUE(chart.LayoutSteps().OptimizeLayout(&style));
    int changed = 0;
    for (const auto &[node, old] : before)
        changed += styleOf(node) != old ? 1 : 0;
    EXPECT_GT(changed, 0);
    org.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr));
    for (const auto &[node, old] : before)
        EXPECT_EQ(styleOf(node), old);
    // On paper of the boxes' own shape the page-ratio setting changes nothing, where these
    // rules would have.
    const CDRect boxes = chart.GetBoxSizes(true, false, nullptr);
    CPageSettings paper;
    paper.m_paperSize = CDSize(boxes.Width(), boxes.Height());
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
    update.m_layoutInfo.m_pageSettings = &paper;
    chart.Reconstruct(update);
    ASSERT_TRUE(CPageRatioOptimizer(chart, chart).Fits());
    style.m_layoutOptimisation = 4;
    EXPECT_FALSE(chart.LayoutSteps().OptimizeLayout(&style))
        << "the page-ratio style is not these rules'";
}

/// The publisher's side of a run: only its presence matters here.
class CPublishing : public IZTPubAdvancedDataInterface
{
public:
    EIPTarget GetTarget() override { return EIPTarget{}; }
    bool IsNoPageBackground() override { return false; }
    double GetSubChartScale(std::int64_t, const CDSize &) override { return 1.0; }
};

TEST(LayoutOptimizer, TheChartAnswersTheEngineFromItsStyle)
{
    SBranches branches(5, {2});
    ASSERT_TRUE(branches.org.built);
    {
        XPropAuto<CChartStyleProp> style(CChartStyle::mOrientation | CChartStyle::mBoxAlignment);
        style.m_orientation = 2;
        style.m_boxAlignment = 9;
        CDoingScope step(branches.org.project.Get());
        branches.org.generator->Charts().front()->SetProp(&style);
    }
    CTessarin chart(branches.org.subChart.Get());
    chart.Init();
    nsLayout::IOutline &outline = chart.Outline();
    int orientation = -1, alignment = -1, levels = -1;
    outline.MapOrientation(orientation);
    outline.BoxAlignment(alignment);
    EXPECT_EQ(orientation, 2);
    EXPECT_EQ(alignment, 9);
    double ratio = 0;
    EXPECT_FALSE(outline.OptimizeRatio(ratio));
    EXPECT_EQ(ratio, -1);
    EXPECT_EQ(outline.RootContour(), static_cast<nsLayout::IContour *>(chart.GetRootGroupBox()));
    double width = -1, height = -1;
    outline.DrillSize(width, height);
    EXPECT_EQ(CDSize(width, height), chart.Settings().GetDrillSize());
    chart.Outline().LevelTables().Update();
    EXPECT_EQ(outline.AutoStyles(levels), -1) << "only charts laid out for publishing";
    EXPECT_EQ(levels, 3);
    EXPECT_FALSE(outline.ResortPeers());
    EXPECT_FALSE(outline.MirrorLastBranch());
    EXPECT_EQ(outline.AutoStyleFirstLevel(), 0);

    CPublishing publishing;
    CTessarin published(branches.org.subChart.Get(), nullptr, CDataInterfaceHolder(&publishing));
    published.Init();
    nsLayout::IOutline &publishedOutline = published.Outline();
    EXPECT_EQ(publishedOutline.AutoStyles(levels), -1) << "no parameter in the project";
    XVariant rule;
    rule.SetInt(1);
    ProjectOf(static_cast<XObj *>(branches.org.project.Get()))
        ->Parameters()
        .SetParamValue(10007, -1, rule);
    EXPECT_EQ(publishedOutline.AutoStyles(levels), 1);
}

/// A publishing run that publishes only the sub-charts it was given.
class CChosenSubCharts : public CPublishing
{
public:
    explicit CChosenSubCharts(std::vector<std::int64_t> chosen)
        : m_chosen(std::move(chosen))
    {}
    bool IsSubchartPublished(std::int64_t id) override
    {
        return std::find(m_chosen.begin(), m_chosen.end(), id) != m_chosen.end();
    }

private:
    std::vector<std::int64_t> m_chosen;
};

/// The styles of every node of `chart` by position, as the tree stands.
std::map<XChPosition *, int> stylesByPosition(CTessarin &chart)
{
    std::map<XChPosition *, int> styles;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            (*static_cast<std::map<XChPosition *, int> *>(data))[node->GetRecord()] = styleOf(node);
        },
        wfHidden, &styles);
    return styles;
}

/// The same of a chart built for `subChart`.
std::map<XChPosition *, int> stylesOf(XChSubChart *subChart)
{
    CTessarin chart(subChart);
    chart.Init();
    return stylesByPosition(chart);
}

/// A generated organisation whose chart asks for the counting optimisation, with a sub-chart
/// broken off at a box below the top.
struct SBrokenOff
{
    SBrokenOff()
        : org(400, Shape::Organisation, false, 9, COrgGenerator::EDesign::Default)
    {
        if (!org.built)
            return;
        {
            XPropAuto<CChartStyleProp> style(CChartStyle::mLayoutOptimisation);
            style.m_layoutOptimisation = 0x20 | 0;
            CDoingScope step(org.project.Get());
            org.generator->Charts().front()->SetProp(&style);
        }
        CPosition *breakBox = nullptr;
        for (XChPosition *box : org.generator->Boxes()) {
            if (box == org.generator->Boxes().front())
                continue;
            for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(box)) {
                if (XChPosition::ChildrenOf(child.Get()).size() > 1)
                    breakBox = dynamic_cast<CPosition *>(box);
            }
            if (breakBox)
                break;
        }
        if (!breakBox)
            return;
        {
            CDoingScope step(org.project.Get());
            breakBox->CreateSubChart(&below, true);
        }
        org.project->ClearHistory(true, true);
        auto *belowObject = dynamic_cast<XObject *>(below.Get());
        auto *mainObject = dynamic_cast<XObject *>(org.subChart.Get());
        project = XGetProject(below.Get());
        if (!belowObject || !mainObject || !project)
            return;
        belowId = belowObject->GetKey64();
        mainId = mainObject->GetKey64();
        ready = true;
    }
    int undoRedo(int steps)
    {
        return org.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr));
    }

    CGeneratedChart org;
    XPtr<XChSubChart> below;
    XProject *project = nullptr;
    std::int64_t belowId = 0, mainId = 0;
    bool ready = false;
};

TEST(LayoutOptimizer, QueuedSubChartsAreOptimisedOnceWhenTheRunPublishesThem)
{
    for (const bool published : {true, false}) {
        SBrokenOff model;
        ASSERT_TRUE(model.ready);
        const std::map<XChPosition *, int> before = stylesOf(model.below.Get());
        const std::map<XChPosition *, int> mainBefore = stylesOf(model.org.subChart.Get());
        // What the sub-chart's own chart chooses, taken back at once.
        std::map<XChPosition *, int> expected;
        {
            CTessarin direct(model.below.Get());
            direct.Init();
            ASSERT_TRUE(direct.LayoutSteps().OptimizeLayout(nullptr));
            expected = stylesByPosition(direct);
        }
        ASSERT_EQ(model.undoRedo(-1), 0);
        ASSERT_EQ(stylesOf(model.below.Get()), before);
        ASSERT_NE(expected, before) << "the optimisation changes the sub-chart";

        // Nothing queued: nothing changes.
        CChartOptimizeQueue::OptimizeAllSubcharts(model.project, {});
        EXPECT_EQ(stylesOf(model.below.Get()), before) << published;
        CChartOptimizeQueue::AddSubchartToOptimizeLayout(model.project, model.belowId);
        if (published) {
            // A run that publishes only the main sub-chart leaves it queued and as it was.
            CChosenSubCharts mainOnly({model.mainId});
            CChartOptimizeQueue::OptimizeAllSubcharts(model.project,
                                                      CDataInterfaceHolder(&mainOnly));
            EXPECT_EQ(stylesOf(model.below.Get()), before);
            EXPECT_TRUE(
                CChartOptimizeQueue::IsSubchartToOptimizeLayout(model.project, model.belowId));
        }

        CChosenSubCharts chosen({model.belowId});
        CChartOptimizeQueue::OptimizeAllSubcharts(
            model.project, published ? CDataInterfaceHolder(&chosen) : CDataInterfaceHolder());
        EXPECT_FALSE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(model.project, model.belowId));
        // One step holds the new styles and the queue's change.
        ASSERT_EQ(model.undoRedo(-1), 0);
        EXPECT_TRUE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(model.project, model.belowId));
        EXPECT_EQ(stylesOf(model.below.Get()), before) << published;
        ASSERT_EQ(model.undoRedo(1), 0);
        EXPECT_FALSE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(model.project, model.belowId));
        EXPECT_EQ(stylesOf(model.below.Get()), expected) << published;
        // Boxes outside the sub-chart's branch keep their styles.
        std::map<XChPosition *, int> mainAfter = stylesOf(model.org.subChart.Get());
        int outside = 0;
        for (const auto &[position, style] : mainBefore) {
            if (!expected.count(position)) {
                EXPECT_EQ(mainAfter[position], style) << published;
                ++outside;
            }
        }
        EXPECT_GT(outside, 0);
        // Run again once unqueued, it leaves the optimised styles alone.
        CChartOptimizeQueue::RemoveSubchartFromOptimizeLayout(model.project, model.belowId);
        CChartOptimizeQueue::OptimizeAllSubcharts(model.project, {});
        EXPECT_EQ(stylesOf(model.below.Get()), expected) << published;
    }
}

} // namespace kvx::test::LayoutOptimizerTest

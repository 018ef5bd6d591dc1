// The walks of a layout run over the whole tree take the order the run's first walk with the
// same flags made: they visit exactly what a walk of the tree itself visits, in its order,
// with every set of walk flags, after edits that hide, collapse, add and delete boxes and after
// their undo, and a walk begun inside another walk is not disturbed by the kept order.

#include "ChartStepSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace kvx::test::ChartVisitOrdersTest {

using Nodes = std::vector<CZTGroupBox *>;

void collect(CZTGroupBox *node, void *data)
{
    static_cast<Nodes *>(data)->push_back(node);
}

/// What the tree's own walk from the root visits with `flags`.
Nodes treeWalk(CTessarin &chart, int flags)
{
    Nodes nodes;
    if (CZTGroupBox *root = chart.GetRootGroupBox())
        root->ForEachBox(collect, flags, &nodes);
    return nodes;
}

/// A walk of the chart whose callback walks the chart again at its first node.
struct SNestedWalk
{
    CTessarin *chart;
    int flags;
    Nodes outer;
    Nodes inner;
};

void collectAndWalkAgain(CZTGroupBox *node, void *data)
{
    auto &walk = *static_cast<SNestedWalk *>(data);
    if (walk.outer.empty())
        walk.chart->ForEachBox(collect, walk.flags, &walk.inner);
    walk.outer.push_back(node);
}

const int walkFlags[] = {0,
                         wfHidden,
                         wfHidden | wfCollapsed,
                         wfHidden | wfCollapsed | wfRecordBoxes,
                         wfCollapsed | wfSkipClones,
                         wfHidden | wfSkipClones};

/// Within one open run, every chart walk with each of the flags (the first makes the order,
/// the next take it, a nested one walks on its own) visits what the tree's walk visits.
void expectRunWalksAsTheTree(CTessarin &chart, const char *what)
{
    chart.Outline().OpenLayoutRun();
    for (int round = 0; round < 2; ++round) {
        for (const int flags : walkFlags) {
            const Nodes expected = treeWalk(chart, flags);
            Nodes walked;
            chart.ForEachBox(collect, flags, &walked);
            EXPECT_EQ(walked, expected) << what << ", flags " << flags << ", round " << round;
            SNestedWalk nested{&chart, flags, {}, {}};
            chart.ForEachBox(collectAndWalkAgain, flags, &nested);
            EXPECT_EQ(nested.outer, expected) << what << ", flags " << flags << ", outer";
            EXPECT_EQ(nested.inner, expected) << what << ", flags " << flags << ", inner";
        }
    }
    chart.Outline().CloseLayoutRun();
}

int undoSteps(CGeneratedChart &org)
{
    XPtr<XIterator> steps;
    return org.project->GetUndoSteps(&steps) && steps ? static_cast<int>(steps->xiGetSize()) : 0;
}

void setOption(CPosition *position, std::int32_t member, std::uint32_t option)
{
    XPropAuto<CPosLayoutProp> layout(member);
    layout.m_options = option;
    position->AsDataUnknown()->SetProp(&layout);
}

TEST(ChartVisitOrders, ARunsWalksVisitWhatTheTreeVisitsAfterEveryEditAndItsUndo)
{
    CGeneratedChart org(300, COrgGenerator::EShape::Organisation, false, 61,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    const std::vector<CPosition *> &boxes = org.generator->Boxes();
    std::vector<CPosition *> managers;
    for (std::size_t i = 1; i < boxes.size(); ++i)
        if (!boxes[i]->Children().empty())
            managers.push_back(boxes[i]);
    ASSERT_GE(managers.size(), 3u);
    struct SEdit
    {
        const char *what;
        bool treeChanged;
        std::function<void()> apply;
    };
    const std::vector<SEdit> edits = {
        {"a collapsed branch", false,
         [&] { setOption(managers[0], CPosLayout::mCollapsed, poCollapsed); }},
        {"a hidden box", false, [&] { setOption(managers[1], CPosLayout::mHidden, poHidden); }},
        {"a subordinate added", true,
         [&] {
             CHierarchyEdit edit(*org.generator->Hierarchy());
             XPtr<CPosition> added;
             edit.AddSubordinate(&added, managers[2], -1);
         }},
        {"a co-worker added", true,
         [&] {
             CHierarchyEdit edit(*org.generator->Hierarchy());
             XPtr<CPosition> added;
             edit.AddCoWorker(&added, managers[2], false, -1);
         }},
    };
    const auto layOut = chartsteps::layOutAfterStep;
    CTessarin chart(org.subChart.Get());
    chart.Init();
    expectRunWalksAsTheTree(chart, "unchanged");
    for (const SEdit &edit : edits) {
        const Nodes before = treeWalk(chart, 0);
        const int stepsBefore = undoSteps(org);
        {
            CDoingScope step(org.project.Get());
            edit.apply();
        }
        layOut(chart, edit.treeChanged);
        EXPECT_NE(treeWalk(chart, 0), before) << edit.what << ": the walk saw no change";
        expectRunWalksAsTheTree(chart, edit.what);
        const int made = undoSteps(org) - stepsBefore;
        ASSERT_GE(made, 1) << edit.what;
        ASSERT_EQ(org.project->UndoRedo(-made), 0) << edit.what;
        layOut(chart, edit.treeChanged);
        expectRunWalksAsTheTree(chart, edit.what);
    }
}

} // namespace kvx::test::ChartVisitOrdersTest

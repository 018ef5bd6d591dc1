// Building a chart's tree: a build that fails half way for want of memory, and boxes that
// link down to a sub-chart of their own.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <vector>

namespace kvx::test::TreeBuildTest {

using Shape = COrgGenerator::EShape;

TEST(TreeBuild, FailingHalfWayKeepsTheNodesMadeAndFindsOnlyThem)
{
    CGeneratedChart org(300, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    std::vector<XChPosition *> everyPosition;
    {
        CTessarin whole(org.subChart.Get());
        whole.Init();
        whole.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                static_cast<std::vector<XChPosition *> *>(data)->push_back(node->GetRecord());
            },
            wfHidden | wfCollapsed | wfRecordBoxes, &everyPosition);
    }
    ASSERT_GT(everyPosition.size(), 300u);
    for (const int failAfter : {0, 1, 57, 200}) {
        CTessarin chart(org.subChart.Get());
        {
            CListNodeFailure failing(failAfter);
            EXPECT_THROW(chart.Init(), std::bad_alloc) << failAfter;
        }
        // The nodes made before the failure form the tree and are found; the node whose
        // making failed is in neither the tree nor the index.
        std::vector<CZTGroupBox *> kept;
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            wfHidden | wfCollapsed | wfRecordBoxes, &kept);
        ASSERT_FALSE(kept.empty()) << failAfter;
        EXPECT_LT(kept.size(), everyPosition.size()) << failAfter;
        // No child list keeps an empty entry for a child the failure left unmade.
        for (CZTGroupBox *node : kept)
            for (CZTGroupBox *child : node->GetChildList())
                EXPECT_NE(child, nullptr) << failAfter;
        std::size_t found = 0;
        for (XChPosition *position : everyPosition) {
            CZTGroupBox *node =
                chart.Finder().FindBox(position, wfHidden | wfCollapsed | wfRecordBoxes);
            if (!node)
                continue;
            ++found;
            EXPECT_NE(std::find(kept.begin(), kept.end(), node), kept.end()) << failAfter;
        }
        EXPECT_EQ(found, kept.size()) << failAfter;
        chart.Init();
        EXPECT_EQ(chart.Finder()
                      .FindBox(everyPosition.back(), wfHidden | wfCollapsed | wfRecordBoxes)
                      ->GetRecord(),
                  everyPosition.back())
            << "built whole once the memory is there";
    }
}

TEST(TreeBuild, ABoxAnswersTheSubChartItLinksTo)
{
    CGeneratedChart org(60, Shape::Organisation, false, 3, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CPosition *linkedBox = nullptr;
    for (XChPosition *box : org.generator->Boxes()) {
        if (box != org.generator->Boxes().front() && XChPosition::ChildrenOf(box).size() > 1) {
            linkedBox = dynamic_cast<CPosition *>(box);
            break;
        }
    }
    ASSERT_NE(linkedBox, nullptr);
    XPtr<XChSubChart> linked;
    {
        CDoingScope step(org.project.Get());
        ASSERT_TRUE(linkedBox->CreateSubChart(&linked, true));
    }
    ASSERT_TRUE(linked);

    CTessarin main(org.subChart.Get());
    main.Init();
    EXPECT_EQ(main.GetUpDrillBox(), nullptr) << "the main sub-chart is reached from none";
    CZTBox *down = main.Finder().FindBox(linkedBox, wfHidden | wfCollapsed)->AsBox();
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->GetChildSubChart(), linked.Get());
    EXPECT_EQ(main.GetRootGroupBox()->GetChildList().GetHead()->AsBox()->GetChildSubChart(),
              nullptr);

    // The linked sub-chart becomes a chart of its own with the branch below the box.
    CTessarin below(linked.Get());
    below.Init();
    ASSERT_NE(below.GetRootGroupBox(), nullptr);
    EXPECT_NE(below.Finder().FindBox(XChPosition::ChildrenOf(linkedBox).front().Get(),
                                     wfHidden | wfCollapsed | wfRecordBoxes),
              nullptr);
}

TEST(TreeBuild, ASubChartMarksTheBoxItIsLeftUpwardsFrom)
{
    CGeneratedChart org(60, Shape::Organisation, false, 3, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CPosition *linkedBox = nullptr;
    for (XChPosition *box : org.generator->Boxes()) {
        if (box != org.generator->Boxes().front() && XChPosition::ChildrenOf(box).size() > 1) {
            linkedBox = dynamic_cast<CPosition *>(box);
            break;
        }
    }
    ASSERT_NE(linkedBox, nullptr);
    XPtr<XChSubChart> linked;
    {
        CDoingScope step(org.project.Get());
        ASSERT_TRUE(linkedBox->CreateSubChart(&linked, true));
    }
    ASSERT_TRUE(linked);

    CTessarin below(linked.Get());
    below.Init();
    const int walk = wfHidden | wfCollapsed | wfRecordBoxes;
    CZTGroupBox *topNode = below.Finder().FindBox(linkedBox, walk);
    ASSERT_NE(topNode, nullptr);
    CZTBox *top = topNode->AsBox();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(below.GetUpDrillBox(), top) << "the box of the break position leads back up";
    EXPECT_TRUE(top->IsUpDrill());
    std::vector<CZTBox *> marked;
    CZTBoxList boxes;
    below.GetBoxList(&boxes, walk);
    for (CZTBox *box : boxes) {
        if (box->IsUpDrill())
            marked.push_back(box);
    }
    EXPECT_EQ(marked, std::vector<CZTBox *>{top}) << "no other box leads up";
    // The way up is drawn above the box: its drill-grown rectangle reaches over its top.
    EXPECT_LT(top->SymbolGeometry().GetDrillGrownRect().top, top->GetRect(false).top - 1e-6);

    // The main chart and its break box lead down only.
    CTessarin main(org.subChart.Get());
    main.Init();
    EXPECT_EQ(main.GetUpDrillBox(), nullptr);
    CZTBox *breakBox = main.Finder().FindBox(linkedBox, walk)->AsBox();
    ASSERT_NE(breakBox, nullptr);
    EXPECT_FALSE(breakBox->IsUpDrill());
    EXPECT_TRUE(breakBox->IsDownDrill());
}

} // namespace kvx::test::TreeBuildTest

// The optimisation for publishing and the page-ratio optimisation over charts built through
// the model's own edits (boxes of 2 by 1 inches given as their least size): the trials kept
// or written back against hand-worked tables, the branch styles of column trees restored
// whole, publish rectangles without area, and the page-ratio fit test and column choices.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/LayoutRun/ExtChartStyle.h"
#include "Tessarin/LayoutRun/PublishLayoutOptimize.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kvx::test::PublishOptimizeTest {

using Shape = COrgGenerator::EShape;
constexpr int sixColumnTree = 0x30116;
constexpr int eightColumnTree = 0x40116;

/// Every box `size` large, as the user's size edit with the automatic width and height taken
/// away gives it: the design's texts are wrapped and cut inside it instead of widening it.
void giveBoxSizes(CGeneratedChart &org, CDSize size)
{
    CDoingScope step(org.project.Get());
    for (CPosition *position : org.generator->Boxes()) {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize | CPosLayout::mAutoWidth |
                                         CPosLayout::mAutoHeight);
        layout.m_boxSize = size;
        layout.m_options &= ~std::uint32_t(poAutoWidth | poAutoHeight);
        position->SetProp(&layout);
    }
}

void relayout(CTessarin &chart, CPageSettings *page = nullptr)
{
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = page ? 0x3F : 0x3E;
    update.m_layoutInfo.m_pageSettings = page;
    chart.Reconstruct(update);
}

int styleOf(CZTGroupBox *node)
{
    int style = -1;
    static_cast<nsLayout::IContour *>(node)->EmployeeStyle(style);
    return style;
}

CZTBox *topBox(CTessarin &chart)
{
    CZTGroupBox *root = chart.GetRootGroupBox();
    if (root && root->AsBox())
        return root->AsBox();
    return root && root->HasChilds() ? root->GetChildList().GetHead()->AsBox() : nullptr;
}

std::vector<CZTBox *> boxesOf(CTessarin &chart)
{
    std::vector<CZTBox *> boxes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (CZTBox *box = node->AsBox())
                static_cast<std::vector<CZTBox *> *>(data)->push_back(box);
        },
        wfHidden, &boxes);
    return boxes;
}

/// A top box with `subordinates` boxes of 2 by 1 inches (their texts wrapped and cut inside).
struct SFlat
{
    explicit SFlat(int subordinates)
        : org(subordinates + 1, Shape::Flat, false, 3, COrgGenerator::EDesign::Default)
    {
        if (org.built)
            giveBoxSizes(org, CDSize(2, 1));
    }
    CGeneratedChart org;
};

// ---- Optimisation for publishing ----------------------------------------------------------

// Letter paper across: the chart is never smaller than its page (11 by 8.5 inches) and grows
// to its proportions, so the scale need against an 11 by 8.5 publish rectangle is the chart's
// width over 11. With tree branches the 2-inch boxes side by side make the chart wider than
// the page; four-column trees and staggered branches fold it.
TEST(PublishOptimize, TheTrialThatNeedsTheLeastShrinkingStays)
{
    struct SCase
    {
        int subordinates;
        int topAfter;
        const char *why;
    };
    const SCase cases[] = {
        // Six boxes side by side are wider than the page; Auto and Wide keep the tree; Stagger
        // folds it onto the page, Compact too: the tie keeps the earlier, Stagger.
        {6, bsStaggerCenter, "stagger first reaches one page"},
        // Twenty side by side need the most; Auto's four-column tree (five rows) the least,
        // Compact the same: Auto stays (its optimisation runs once more).
        {20, bsFourColumnsTree, "auto first needs the least"},
    };
    for (const SCase &c : cases) {
        SFlat flat(c.subordinates);
        ASSERT_TRUE(flat.org.built);
        const CDRect page(0, 0, 11, 8.5);
        CTessarin chart(flat.org.subChart.Get(), nullptr, {}, &page);
        chart.Init();
        ASSERT_EQ(styleOf(topBox(chart)), bsTreeCenter);
        ASSERT_GT(chart.Geometry().GetSizeWithoutViewMargins().cx, 11.5) << c.why;
        const CDSize before = chart.Geometry().GetSizeWithoutViewMargins();
        CPublishLayoutOptimize(chart).Run();
        EXPECT_EQ(styleOf(topBox(chart)), c.topAfter) << c.why;
        // Left laid out in the kept trial: smaller than the tree, never smaller than its page,
        // and grown to the page's proportions where it is larger.
        const CDSize after = chart.Geometry().GetSizeWithoutViewMargins();
        EXPECT_LT(after.cx, before.cx) << c.why;
        EXPECT_GE(after.cx, 11.0 - 1e-6) << c.why;
        EXPECT_GE(after.cy, 8.5 - 1e-6) << c.why;
        EXPECT_NEAR(after.cx / after.cy, 11.0 / 8.5, 1e-6) << c.why;
    }
}

TEST(PublishOptimize, AChartThatFitsIsLeftUntouched)
{
    SFlat flat(20);
    ASSERT_TRUE(flat.org.built);
    const CDRect page(0, 0, 50, 40);
    CTessarin chart(flat.org.subChart.Get(), nullptr, {}, &page);
    chart.Init();
    const CDSize before = chart.Geometry().GetSizeWithoutViewMargins();
    CPublishLayoutOptimize(chart).Run();
    EXPECT_EQ(styleOf(topBox(chart)), bsTreeCenter);
    EXPECT_EQ(chart.Geometry().GetSizeWithoutViewMargins(), before);
}

TEST(PublishOptimize, APublishRectangleWithoutAreaMeansNothingToOptimise)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CDRect pages[] = {CDRect(0, 0, 0, 8.5),
                            CDRect(0, 0, 11, 0),
                            CDRect(11, 0, 0, 8.5),
                            CDRect(0, 8.5, 11, 0),
                            CDRect(),
                            CDRect(0, 0, nan, 8.5)};
    for (const CDRect &page : pages) {
        SFlat flat(20);
        ASSERT_TRUE(flat.org.built);
        CTessarin chart(flat.org.subChart.Get(), nullptr, {}, &page);
        chart.Init();
        CPublishLayoutOptimize(chart).Run();
        EXPECT_EQ(styleOf(topBox(chart)), bsTreeCenter)
            << page.left << ' ' << page.top << ' ' << page.right << ' ' << page.bottom;
    }
}

TEST(PublishOptimize, WithoutABetterTrialTheEarlierStylesComeBackWhole)
{
    // A chain 30 boxes deep is as tall in every style, and its chart grows to the page's
    // proportions from that height: no trial lowers the scale need, so every branch gets its
    // earlier styles back, column trees (more than 16 bits) included.
    CGeneratedChart org(30, Shape::Chain, false, 3, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, CDSize(2, 1));
    const CDRect page(0, 0, 11, 8.5);
    CTessarin chart(org.subChart.Get(), nullptr, {}, &page);
    chart.Init();
    const int styles[][2] = {{sixColumnTree, eightColumnTree},
                             {eightColumnTree, sixColumnTree},
                             {bsTreeCenter, 85},
                             {bsStaggerCenter, eightColumnTree}};
    std::vector<CZTBox *> boxes = boxesOf(chart);
    ASSERT_EQ(boxes.size(), 30u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        ASSERT_EQ(boxes[i]->SetBranchStyle(styles[i % 4][0], styles[i % 4][1]), 0);
    relayout(chart);
    // The model keeps the branch styles as given and the assistant styles it accepts.
    std::vector<int> assistants;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        ASSERT_EQ(styleOf(boxes[i]), styles[i % 4][0]) << i;
        assistants.push_back(boxes[i]->AssistantStyle());
    }
    const CDSize before = chart.Geometry().GetSizeWithoutViewMargins();
    ASSERT_GT(before.cy, 8.5);
    CPublishLayoutOptimize(chart).Run();
    boxes = boxesOf(chart);
    ASSERT_EQ(boxes.size(), 30u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(styleOf(boxes[i]), styles[i % 4][0]) << i;
        EXPECT_EQ(boxes[i]->AssistantStyle(), assistants[i]) << i;
    }
    EXPECT_EQ(chart.Geometry().GetSizeWithoutViewMargins(), before);
}

TEST(PublishOptimize, TheSavedStylesAreTheFirstKeptForEachPosition)
{
    CExtChartStyle saved;
    EXPECT_EQ(saved.m_members, 0);
    EXPECT_EQ(saved.m_layoutOptimisation, 0);
    saved.Save(7, sixColumnTree, eightColumnTree);
    saved.Save(7, bsOneColumn, 85);
    ASSERT_NE(saved.Find(7), nullptr);
    EXPECT_EQ(saved.Find(7)->branchStyle, sixColumnTree);
    EXPECT_EQ(saved.Find(7)->assistantStyle, eightColumnTree);
    EXPECT_EQ(saved.Find(8), nullptr);
    EXPECT_EQ(saved.Count(), 1u);
}

TEST(PublishOptimize, ThePublishRectangleComesFromThePrintInformationWithoutAStoredOne)
{
    SFlat flat(3);
    ASSERT_TRUE(flat.org.built);
    CTessarin chart(flat.org.subChart.Get());
    chart.Init();
    CZTPrintInfo *info = chart.GetZTPrintInfo(false);
    ASSERT_NE(info, nullptr);
    const CDSize room = info->GetRealPrintSize();
    EXPECT_EQ(chart.GetPublishRect(), CDRect(0, 0, room.cx, room.cy));
}

TEST(PublishOptimize, AChartMadeWithAPublishRectangleAnswersItOverThePrintInformation)
{
    SFlat flat(3);
    ASSERT_TRUE(flat.org.built);
    const CDRect given(0.5, 0.25, 7.5, 10.0);
    CTessarin chart(flat.org.subChart.Get(), nullptr, {}, &given);
    chart.Init();
    ASSERT_NE(chart.GetZTPrintInfo(false), nullptr);
    EXPECT_EQ(chart.GetPublishRect(), given);
    ASSERT_NE(chart.GetZTPrintInfo(true), nullptr);
    EXPECT_EQ(chart.GetPublishRect(), given) << "a print information made anew changes nothing";
}

// ---- Page-ratio optimisation --------------------------------------------------------------

bool optimisePageRatio(CTessarin &chart)
{
    CChartStyle style(CChartStyle::mLayoutOptimisation);
    style.m_layoutOptimisation = 4;
    return chart.LayoutSteps().OptimizeLayout(&style);
}

CPageSettings paper(double width, double height, bool fit = false, int across = 1, int down = 1)
{
    CPageSettings settings;
    settings.m_paperSize = CDSize(width, height);
    settings.m_fitToPages = fit;
    settings.m_pagesAcross = across;
    settings.m_pagesDown = down;
    return settings;
}

TEST(PageRatio, TheFitTestComparesTheBoxesWithThePage)
{
    // Six subordinates of 2 by 5 inches: the boxes span 12 by 10.01 inches.
    struct SCase
    {
        CPageSettings page;
        bool optimised;
        const char *why;
    };
    const SCase cases[] = {
        {paper(11, 8.5), false, "r = 1.198 / 1.294 = 0.926"},
        {paper(8.5, 11), true, "r = 1.198 / 0.773 = 1.551"},
        {paper(11, 8.5, true, 2, 1), true, "r = 1.198 / 2.588 = 0.463"},
        {paper(11, 8.5, false, 2, 1), false, "pages across count only when fitting"},
    };
    for (SCase c : cases) {
        CGeneratedChart org(7, Shape::Flat, false, 3);
        ASSERT_TRUE(org.built);
        // Boxes without content are their least size inside a frame of a point each side.
        giveBoxSizes(org, CDSize(2 - 2.0 / 72, 5 - 2.0 / 72));
        CTessarin chart(org.subChart.Get());
        chart.Init();
        relayout(chart, &c.page);
        const CDRect boxes = chart.GetBoxSizes(true, false, nullptr);
        ASSERT_NEAR(boxes.Width(), 12.0, 0.05);
        ASSERT_NEAR(boxes.Height(), 10.0, 0.05);
        EXPECT_EQ(optimisePageRatio(chart), c.optimised) << c.why;
        EXPECT_EQ(styleOf(topBox(chart)), c.optimised ? 8 : bsTreeCenter) << c.why;
    }
}

TEST(PageRatio, AWideTopLevelNarrowsToFourColumns)
{
    // Level 1 is the top box alone (its subordinates are boxes, not branches): it starts
    // side by side, W = n and H = 2, and narrows while W > H * 9 / 5 + 2.
    struct SCase
    {
        int subordinates;
        int style;
    };
    const SCase cases[] = {
        {3, bsTreeCenter}, // 3 <= 5: stays side by side
        {6, 8},            // 6 > 5: four columns, W 4 and H 3; 4 <= 7
        {20, 8},           // four columns, W 4 and H 6; 4 <= 12
    };
    for (const SCase &c : cases) {
        SFlat flat(c.subordinates);
        ASSERT_TRUE(flat.org.built);
        CTessarin chart(flat.org.subChart.Get());
        chart.Init();
        CPageSettings page = paper(8.5, 11);
        relayout(chart, &page);
        EXPECT_TRUE(optimisePageRatio(chart));
        EXPECT_EQ(styleOf(topBox(chart)), c.style) << c.subordinates;
    }
}

TEST(PageRatio, ADeepBranchOfNineBoxesWidensToFourColumns)
{
    // The top box, one subordinate, and nine boxes below that one: level 2 starts at one
    // column (W 1, H 10), goes to two (W 2, H 6) and four (W 4, H 4) and becomes Four
    // Column; the top box then measures 4 by 5 and stays side by side.
    CGeneratedChart org(2, Shape::Flat, false, 3, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    {
        CTessarin first(org.subChart.Get());
        first.Init();
        CZTBox *top = topBox(first);
        ASSERT_TRUE(top && top->HasChilds());
        auto *middle = dynamic_cast<CPosition *>(top->GetChildList().GetHead()->GetRecord());
        ASSERT_NE(middle, nullptr);
        for (int i = 0; i < 9; ++i) {
            CDoingScope step(org.project.Get());
            XPtr<XChPosition> made;
            ASSERT_TRUE(middle->AddBox(CPosition::awSubordinate, &made));
        }
    }
    giveBoxSizes(org, CDSize(2, 1));
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CPageSettings page = paper(8.5, 11);
    relayout(chart, &page);
    ASSERT_EQ(chart.Outline().LevelTables().GetVisibleLevels(), 3);
    EXPECT_TRUE(optimisePageRatio(chart));
    CZTBox *top = topBox(chart);
    EXPECT_EQ(styleOf(top), bsTreeCenter);
    EXPECT_EQ(styleOf(top->GetChildList().GetHead()), 8);
}

TEST(PageRatio, OneVisibleLevelKeepsItsStylesYetAnswersTrue)
{
    CGeneratedChart org(1, Shape::Flat, false, 3, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, CDSize(2, 5));
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CPageSettings page = paper(11, 8.5);
    relayout(chart, &page);
    ASSERT_EQ(chart.Outline().LevelTables().GetVisibleLevels(), 1);
    EXPECT_TRUE(optimisePageRatio(chart)); // 0.4 / 1.294: does not fit
    EXPECT_EQ(styleOf(topBox(chart)), bsTreeCenter);
}

TEST(PageRatio, AssistantBranchesOfSeveralBecomeTheAssistantStyle)
{
    // A top box with three subordinates, five assistants added to the top box and one to its
    // first subordinate: the group of five becomes style 85, the group of one keeps its style.
    CGeneratedChart org(4, Shape::Flat, false, 3);
    ASSERT_TRUE(org.built);
    {
        CTessarin first(org.subChart.Get());
        first.Init();
        CZTBox *top = topBox(first);
        ASSERT_TRUE(top && top->HasChilds());
        auto *head = dynamic_cast<CPosition *>(top->GetRecord());
        auto *sub = dynamic_cast<CPosition *>(top->GetChildList().GetHead()->GetRecord());
        ASSERT_TRUE(head && sub);
        for (int i = 0; i < 6; ++i) {
            CDoingScope step(org.project.Get());
            XPtr<XChPosition> made;
            ASSERT_TRUE((i < 5 ? head : sub)->AddBox(CPosition::awAssistant, &made));
        }
    }
    giveBoxSizes(org, CDSize(2, 1));
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CPageSettings page = paper(8.5, 11);
    relayout(chart, &page);
    struct SGroup
    {
        CZTGroupBox *node;
        int style;
        int children;
    };
    std::vector<SGroup> groups;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            CZTGroupBox *parent = node->GetParent();
            if (node->IsGroup() && parent && parent->AsBox() && (styleOf(node) & 0x1F) == 21)
                static_cast<std::vector<SGroup> *>(data)->push_back(
                    {node, styleOf(node), node->CountChildren()});
        },
        wfHidden, &groups);
    ASSERT_FALSE(groups.empty());
    EXPECT_TRUE(optimisePageRatio(chart));
    int several = 0, single = 0;
    for (const SGroup &g : groups) {
        if (g.children > 1) {
            ++several;
            EXPECT_EQ(styleOf(g.node), 85) << g.children << " assistants";
        } else {
            ++single;
            EXPECT_EQ(styleOf(g.node), g.style);
        }
    }
    EXPECT_EQ(several, 1);
    EXPECT_EQ(single, 1);
}

TEST(PageRatio, ACoManagerBranchIsMeasuredButNeverWritten)
{
    // A top box with three subordinates of three boxes each, the first subordinate's branch a
    // co-manager branch. Level 2: each subordinate starts at one column (W 1, H 4), the level
    // totals W 3 and H 4 (4 <= 3 + 2: no widening), so the two others become One Column;
    // level 1: the top box measures 3 by 5 (3 <= 11) and stays side by side.
    CGeneratedChart org(4, Shape::Flat, false, 3, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    {
        CTessarin first(org.subChart.Get());
        first.Init();
        CZTBox *top = topBox(first);
        ASSERT_TRUE(top && top->CountChildren() == 3);
        for (CZTGroupBox *child : top->GetChildList()) {
            auto *position = dynamic_cast<CPosition *>(child->GetRecord());
            ASSERT_NE(position, nullptr);
            for (int i = 0; i < 3; ++i) {
                CDoingScope step(org.project.Get());
                XPtr<XChPosition> made;
                ASSERT_TRUE(position->AddBox(CPosition::awSubordinate, &made));
            }
        }
        ASSERT_EQ(top->GetChildList().GetHead()->SetBranchStyle(bsCoManagers, 256), 0);
    }
    giveBoxSizes(org, CDSize(2, 1));
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CPageSettings page = paper(8.5, 11);
    relayout(chart, &page);
    ASSERT_EQ(chart.Outline().LevelTables().GetVisibleLevels(), 3);
    EXPECT_TRUE(optimisePageRatio(chart));
    CZTBox *top = topBox(chart);
    std::vector<int> styles;
    for (CZTGroupBox *child : top->GetChildList())
        styles.push_back(styleOf(child));
    EXPECT_EQ(styles, (std::vector<int>{bsCoManagers, bsOneColumn, bsOneColumn}));
    EXPECT_EQ(styleOf(top), bsTreeCenter);
}

} // namespace kvx::test::PublishOptimizeTest

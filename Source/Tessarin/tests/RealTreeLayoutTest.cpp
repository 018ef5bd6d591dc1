// The outline engine over the real node tree of a chart: generated organisations of several
// sizes, every branch given one style through the model's own command, in every orientation
// of the chart style, plain and with collapsed branches. The boxes get their sizes as the
// measuring step gives them (drawn from a seed, 1.2 to 2.2 by 0.6 to 1.2 inches); everything
// else the engine learns from the nodes' own answers. Checked: no two shown boxes overlap,
// every shown box lies beyond the nearest box above it in the chart's direction, an ordinary
// box has its measured size, a branch's child extents hold its box, and a second run gives
// the same places.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kvx::test::RealTreeLayoutTest {

using Shape = COrgGenerator::EShape;
constexpr double tolerance = 1e-6;

std::vector<CZTGroupBox *> nodesOf(CTessarin &chart)
{
    std::vector<CZTGroupBox *> nodes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        wfHidden | wfCollapsed, &nodes);
    return nodes;
}

/// Gives every box its measured size, as the measuring step before the engine does.
void measure(const std::vector<CZTGroupBox *> &nodes, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
    for (CZTGroupBox *node : nodes) {
        const double w = width(random), h = height(random);
        if (CZTBox *box = node->AsBox())
            box->SetAdjustedSize(CDSize(w, h));
    }
}

bool beyond(const CDRect &child, const CDRect &parent, int orientation)
{
    switch (orientation) {
    case 1:
        return child.left >= parent.right - tolerance;
    case 2:
        return child.right <= parent.left + tolerance;
    case 3:
        return child.bottom <= parent.top + tolerance;
    default:
        return child.top >= parent.bottom - tolerance;
    }
}

bool overlap(const CDRect &a, const CDRect &b)
{
    return a.left < b.right - tolerance && b.left < a.right - tolerance &&
           a.top < b.bottom - tolerance && b.top < a.bottom - tolerance;
}

/// The broken invariants of the laid-out tree (at most a few).
std::vector<std::string> check(const std::vector<CZTGroupBox *> &nodes, int orientation)
{
    std::vector<std::string> broken;
    std::vector<const CZTGroupBox *> shown;
    for (CZTGroupBox *node : nodes) {
        if (!node->AsBox() || !node->IsVisible())
            continue;
        // A co-box stands for the co-managers beside it: its box is widened over theirs.
        if (node->GetPositionKind() != zpkCoBox)
            shown.push_back(node);
        const CDRect box = node->GetExtents();
        const CDRect branch = node->GetChildExtents();
        // An ordinary box has the size it was measured to: one the run did not reach would
        // keep a place and size of its own.
        double width = 0, height = 0;
        static_cast<nsLayout::IContour *>(node)->AdjustedSize(width, height);
        if (node->GetPositionKind() == zpkBox) {
            if (std::abs(box.right - box.left - width) > tolerance ||
                std::abs(box.bottom - box.top - height) > tolerance)
                broken.push_back("a box not laid out at its measured size");
        }
        if (!branch.IsEmpty() &&
            (box.left < branch.left - tolerance || box.right > branch.right + tolerance ||
             box.top < branch.top - tolerance || box.bottom > branch.bottom + tolerance))
            broken.push_back("child extents without their box");
        CZTGroupBox *above = node->GetParentBox(false);
        if (above && above->AsBox() && !above->AsBox()->IsAssistant() &&
            !node->AsBox()->IsAssistant() && node->GetPositionKind() == zpkBox &&
            !beyond(box, above->GetExtents(), orientation))
            broken.push_back("a box not beyond the box above it");
    }
    for (std::size_t i = 0; i < shown.size() && broken.size() < 5; ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            if (overlap(shown[i]->GetExtents(), shown[j]->GetExtents())) {
                std::ostringstream text;
                const CDRect a = shown[i]->GetExtents(), b = shown[j]->GetExtents();
                text << "two boxes overlap: level "
                     << const_cast<CZTGroupBox *>(shown[i])->GetLevel() << " (" << a.left << ","
                     << a.top << "," << a.right << "," << a.bottom << ") kind "
                     << shown[i]->GetPositionKind() << " and level "
                     << const_cast<CZTGroupBox *>(shown[j])->GetLevel() << " (" << b.left << ","
                     << b.top << "," << b.right << "," << b.bottom << ") kind "
                     << shown[j]->GetPositionKind();
                broken.push_back(text.str());
                break;
            }
        }
    }
    return broken;
}

std::vector<double> fingerprint(const std::vector<CZTGroupBox *> &nodes)
{
    std::vector<double> values;
    for (CZTGroupBox *node : nodes) {
        for (const CDRect &rect : {node->GetExtents(), node->GetChildExtents()}) {
            values.insert(values.end(), {rect.left, rect.top, rect.right, rect.bottom});
        }
        values.push_back(node->SegmentCount());
    }
    return values;
}

void setOrientation(CGeneratedChart &org, int orientation)
{
    XPropAuto<CChartStyleProp> style(CChartStyle::mOrientation);
    style.m_orientation = orientation;
    CDoingScope step(org.project.Get());
    org.generator->Charts().front()->SetProp(&style);
}

/// Every branch of the chart given `style` through the model's own command; co-manager and
/// assistant branches keep their own. The co-manager style changes the tree itself (a box's
/// subordinates become co-managers under a co-box), so the nodes the commands ran on are
/// dropped with their chart, and the chart that lays out is built afterwards, as a view is.
void giveEveryBranch(CGeneratedChart &org, int style)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    for (CZTGroupBox *node : nodesOf(chart)) {
        int own = 0;
        static_cast<nsLayout::IContour *>(node)->EmployeeStyle(own);
        if ((own & 0x1F) != 21 && (own & 0x1F) != 20)
            node->SetBranchStyle(style, 256);
    }
}

TEST(RealTreeLayout, GeneratedChartsHoldTheInvariantsThroughTheirOwnAnswers)
{
    const int styles[] = {0, 1, 2, 3, 4, 5, 20};
    // The long sweep (ZT_LAYOUT_SWEEP=long, scripts/layout-sweep.sh) takes more sizes.
    const char *sweep = std::getenv("ZT_LAYOUT_SWEEP");
    std::vector<int> sizes{2, 7, 60, 400};
    if (sweep && std::string(sweep) == "long")
        sizes = {2, 3, 5, 12, 40, 150, 600, 1500};
    int runs = 0;
    for (const int size : sizes) {
        CGeneratedChart org(size, Shape::Organisation, false, std::uint32_t(size),
                            COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        for (const bool collapsed : {false, true}) {
            for (const int style : styles) {
                giveEveryBranch(org, style);
                CTessarin chart(org.subChart.Get());
                chart.Init();
                std::vector<CZTGroupBox *> nodes = nodesOf(chart);
                if (collapsed) {
                    int every = 0;
                    for (CZTGroupBox *node : nodes)
                        if (node->AsBox() && node->HasChilds() && ++every % 5 == 0)
                            node->SetCollapsed(true);
                }
                for (int orientation = 0; orientation < 4; ++orientation) {
                    setOrientation(org, orientation);
                    measure(nodes, std::uint32_t(size + style));
                    chart.Outline().LayOutOutline(nullptr);
                    ASSERT_EQ(chart.Outline().GetChartOrientation(), orientation);
                    const std::vector<std::string> broken = check(nodes, orientation);
                    const std::vector<double> first = fingerprint(nodes);
                    measure(nodes, std::uint32_t(size + style));
                    chart.Outline().LayOutOutline(nullptr);
                    ++runs;
                    EXPECT_TRUE(broken.empty())
                        << size << " boxes, style " << style << (collapsed ? " collapsed" : "")
                        << ", orientation " << orientation << ": "
                        << (broken.empty() ? "" : broken.front());
                    EXPECT_EQ(fingerprint(nodes), first)
                        << size << " boxes, style " << style << ", orientation " << orientation
                        << ": a second run gave other places";
                    if (!broken.empty())
                        return;
                }
            }
        }
    }
    EXPECT_EQ(runs, int(sizes.size()) * 2 * 7 * 4);
}

TEST(RealTreeLayout, ConnectorsJoinEveryShownBranch)
{
    CGeneratedChart org(120, Shape::Organisation, false, 6, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    std::vector<CZTGroupBox *> nodes = nodesOf(chart);
    measure(nodes, 6);
    chart.Outline().LayOutOutline(nullptr);
    for (CZTGroupBox *node : nodes) {
        if (!node->IsVisible() || !node->HasChilds() || !node->AsBox())
            continue;
        EXPECT_GT(node->SegmentCount(), 0) << "a branch without connector segments";
    }
    // The engine's answers leave no run open.
    EXPECT_EQ(chart.Outline().LayoutRun(), 0u);
}

} // namespace kvx::test::RealTreeLayoutTest

#pragma once

// The fixture of the batched questions' tests: a generated chart with one box of each kind the
// answers tell apart (collapsed, free-form, hidden), its nodes in tree order, and every batched
// question of every node against the single questions it stands for.

#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTConnector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace kvx::test::ContourBatchAnswersTest {

using Shape = COrgGenerator::EShape;

/// The chart's nodes depth first, a node before its children.
inline std::vector<CZTGroupBox *> nodesInTreeOrder(CTessarin &chart)
{
    std::vector<CZTGroupBox *> order;
    std::vector<CZTGroupBox *> stack{chart.GetRootGroupBox()};
    while (!stack.empty()) {
        CZTGroupBox *node = stack.back();
        stack.pop_back();
        order.push_back(node);
        std::vector<CZTGroupBox *> children;
        for (CZTGroupBox *child : node->GetChildList())
            children.push_back(child);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return order;
}

inline ::testing::AssertionResult sameChoice(const nsLayout::SContourChoice &got,
                                             const nsLayout::SContourChoice &wanted)
{
    const bool same = got.style == wanted.style && got.count == wanted.count &&
                      got.assistantChildren == wanted.assistantChildren &&
                      got.freeFormMode == wanted.freeFormMode && got.contours == wanted.contours &&
                      got.group == wanted.group && got.hidden == wanted.hidden &&
                      got.freeForm == wanted.freeForm && got.downDrill == wanted.downDrill &&
                      got.upDrill == wanted.upDrill && got.collapsed == wanted.collapsed &&
                      got.multiRecord == wanted.multiRecord;
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "style " << got.style << "/" << wanted.style << ", count " << got.count << "/"
           << wanted.count << ", group " << got.group << "/" << wanted.group << ", hidden "
           << got.hidden << "/" << wanted.hidden << ", collapsed " << got.collapsed << "/"
           << wanted.collapsed << ", free form " << got.freeForm << "/" << wanted.freeForm;
}

/// What the node keeps of the layout the engine writes.
struct SNodeLayout
{
    std::uint32_t flags;
    int style;
    int boxBorder;
    int groupBorder;
    int segments;
    CDPoint point;
    CDRect extents;
    bool operator==(const SNodeLayout &) const = default;
};

inline SNodeLayout layoutOf(CZTGroupBox &node)
{
    return {node.GetLayoutFlags(), node.GetLayoutStyle(), node.BoxBorder(), node.GroupBorder(),
            node.SegmentCount(),   node.GetPosition(),    node.GetExtents()};
}

class ContourBatchAnswers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        nodes = nodesInTreeOrder(chart);
        // One box of each kind the answers tell apart, made through the model's commands.
        std::vector<CZTBox *> boxes;
        for (CZTGroupBox *node : nodes)
            if (CZTBox *box = node->AsBox(); box && node->HasChilds())
                boxes.push_back(box);
        ASSERT_GE(boxes.size(), 4u);
        boxes[1]->SetCollapsed(true);
        setPosLayout(boxes[2]->GetRecord(), CPosLayout::mFreeForm, poFreeForm);
        setPosLayout(boxes[3]->GetRecord(), CPosLayout::mHidden, poHidden);
    }
    void setPosLayout(XChPosition *position, std::int32_t members, std::uint32_t options)
    {
        XPropAuto<CPosLayoutProp> layout(members);
        layout.m_options = options;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &layout)), 0);
    }
    /// Every batched question of every node against the single questions.
    void expectBatchesAnswerAsSingles()
    {
        for (CZTGroupBox *node : nodes) {
            nsLayout::IContour &contour = *node;
            nsLayout::SContourChoice wanted, got;
            contour.nsLayout::IContour::ChoiceAnswers(wanted);
            contour.ChoiceAnswers(got);
            EXPECT_TRUE(sameChoice(got, wanted)) << "node " << node->GetSerialNumber();
            // The node's choice answers the demoted group too (the neutral form leaves it).
            EXPECT_TRUE(got.demoteGroupKnown);
            EXPECT_FALSE(wanted.demoteGroupKnown);
            EXPECT_EQ(got.demoteGroup, contour.IsDemoteGroup())
                << "node " << node->GetSerialNumber();

            const int count = contour.ContourCount();
            for (const int first : {0, 1, count - 1}) {
                std::vector<nsLayout::IContour *> window(3, nullptr), single(3, nullptr);
                contour.ContoursAt(first, 3, window.data());
                for (int i = 0; i < 3; ++i)
                    single[std::size_t(i)] = contour.ContourAt(first + i);
                EXPECT_EQ(window, single) << "children from " << first;
            }

            nsLayout::SContourPlacing wantedPlace, gotPlace;
            contour.nsLayout::IContour::StartPlacing(wantedPlace);
            const SNodeLayout placed = layoutOf(*node);
            contour.StartPlacing(gotPlace);
            EXPECT_EQ(layoutOf(*node), placed);
            EXPECT_EQ(gotPlace.width, wantedPlace.width);
            EXPECT_EQ(gotPlace.height, wantedPlace.height);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(gotPlace.extents[i], wantedPlace.extents[i]);
                EXPECT_EQ(gotPlace.border[i], wantedPlace.border[i]);
            }
            // The spacing given with the placing is the one EmployeeSpace answers.
            EXPECT_EQ(wantedPlace.spacing, nullptr);
            if (gotPlace.spacing) {
                ++spacingsGiven;
                const std::vector<double> given(gotPlace.spacing, gotPlace.spacing + 9);
                double single[9] = {};
                contour.EmployeeSpace(single);
                EXPECT_EQ(given, std::vector<double>(single, single + 9))
                    << "node " << node->GetSerialNumber();
            }

            for (const nsLayout::SContourStyling &styling :
                 {nsLayout::SContourStyling{10, 2, 2, 3, true, false, false},
                  nsLayout::SContourStyling{0, 0, 0, 0, false, true, true}}) {
                contour.nsLayout::IContour::ApplyStyling(styling);
                const SNodeLayout styled = layoutOf(*node);
                contour.NewSegment(nullptr, 0); // dropped by the reset that follows
                contour.ApplyStyling(styling);
                EXPECT_EQ(layoutOf(*node), styled);
            }
        }
    }

    CGeneratedChart org{80, Shape::Organisation, false, 5};
    CTessarin chart{org.subChart.Get()};
    std::vector<CZTGroupBox *> nodes;
    int spacingsGiven = 0; ///< placings that gave their spacing (expectBatchesAnswerAsSingles)
};

} // namespace kvx::test::ContourBatchAnswersTest

// The batched questions of the engine's passes as a real chart's nodes answer them: each the
// same as the single questions it stands for (the interface's own forms ask those), outside a
// layout run and inside one, for groups, boxes, a collapsed, a free-form and a hidden box; the
// nodes' records numbered in tree order and read again after a change of the model, each
// walk's part of them read first; and the connector's dropped segments made again in order.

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
std::vector<CZTGroupBox *> nodesInTreeOrder(CTessarin &chart)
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

::testing::AssertionResult sameChoice(const nsLayout::SContourChoice &got,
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

SNodeLayout layoutOf(CZTGroupBox &node)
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

TEST_F(ContourBatchAnswers, EachBatchAnswersAsItsSingleQuestionsInARunAndOutside)
{
    expectBatchesAnswerAsSingles();
    EXPECT_EQ(spacingsGiven, 0) << "outside a run no record holds the spacing";
    chart.Outline().LayOutOutline(nullptr);
    chart.Outline().OpenLayoutRun();
    expectBatchesAnswerAsSingles(); // records filled in this run
    expectBatchesAnswerAsSingles(); // and answered from them
    chart.Outline().CloseLayoutRun();
    EXPECT_GE(spacingsGiven, int(nodes.size())) << "in a run the placings give the spacing";
}

TEST_F(ContourBatchAnswers, RecordsInTreeOrderReadAgainAfterAChange)
{
    CZTBox *box = nullptr; // the first box with children: neither collapsed nor hidden
    for (CZTGroupBox *node : nodes)
        if (!box && node->AsBox() && node->HasChilds())
            box = node->AsBox();
    ASSERT_NE(box, nullptr);
    nsLayout::IContour &contour = *box;
    chart.Outline().OpenLayoutRun();
    nsLayout::SContourChoice before;
    contour.ChoiceAnswers(before);
    EXPECT_EQ(chart.Outline().Records().Count(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(nodes[i]->RecordIndex(), i);
    chart.Outline().CloseLayoutRun();

    const int wanted = before.style == bsStaggerCenter ? bsTreeCenter : bsStaggerCenter;
    ASSERT_EQ(box->SetBranchStyle(wanted, 256), 0);
    chart.Outline().OpenLayoutRun();
    nsLayout::SContourChoice after;
    contour.ChoiceAnswers(after);
    EXPECT_EQ(after.style, wanted) << "a change of the model is a new epoch";
    double values[9] = {}, single[9] = {};
    contour.EmployeeSpace(values);
    chart.Outline().CloseLayoutRun();
    contour.EmployeeSpace(single);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(values[i], single[i]) << "spacing value " << i;
}

TEST_F(ContourBatchAnswers, SpacingFromSharedSetsAnswersAsEachPositionsOwn)
{
    // Offset pairs and branch displacements of their own on a few boxes, the others alike.
    std::vector<CZTBox *> boxes;
    for (CZTGroupBox *node : nodes)
        if (CZTBox *box = node->AsBox())
            boxes.push_back(box);
    ASSERT_GE(boxes.size(), 12u);
    for (std::size_t i = 4; i < 10; ++i) {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mOffset);
        layout.m_offset = CDPoint(0.125 * double(i), i % 2 ? 0.5 : -0.25);
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(boxes[i]->GetRecord(), &layout)), 0);
    }
    XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mDisplacement);
    branch.m_displacement = CBranchPoint{0.75, 0.375};
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(boxes[10]->GetRecord(), &branch)), 0);

    std::vector<std::vector<double>> single;
    for (CZTGroupBox *node : nodes) {
        double values[9] = {};
        node->EmployeeSpace(values);
        single.emplace_back(values, values + 9);
    }
    chart.Outline().OpenLayoutRun();
    // The branch part first (as the choice reads it), then the spacing; then from the records.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            nsLayout::SContourChoice choice;
            nodes[i]->ChoiceAnswers(choice);
            double values[9] = {};
            nodes[i]->EmployeeSpace(values);
            EXPECT_EQ(std::vector<double>(values, values + 9), single[i])
                << "node " << nodes[i]->GetSerialNumber() << " round " << round;
            // The final pass takes the spacing with the placing: the position's own too.
            nsLayout::SContourPlacing placing;
            nodes[i]->StartPlacing(placing);
            ASSERT_NE(placing.spacing, nullptr) << "node " << nodes[i]->GetSerialNumber();
            EXPECT_EQ(std::vector<double>(placing.spacing, placing.spacing + 9), single[i])
                << "node " << nodes[i]->GetSerialNumber() << " round " << round;
        }
    }
    const std::size_t sets = chart.Outline().Records().SpacingSets();
    chart.Outline().CloseLayoutRun();
    EXPECT_LT(sets, nodes.size() / 4) << "records with equal values share a set";
    EXPECT_GE(sets, 4u) << "the zero set, the common one and some of the boxes' own";
}

/// What a node answers each walk that reads a part of its record of its own.
struct SWalkAnswers
{
    nsLayout::SContourChoice choice;
    std::vector<double> spacing;
    double crossing[2] = {};
    CZTNodeContour::ERuleLine ruleLine = CZTNodeContour::ERuleLine::None;
    bool ruleLineStyle = false;
    /// The model connector of the node's own segment of each kind (null: none).
    std::vector<XChConnector *> connectors;
};

enum class EWalk { Choice, Spacing, Shape, RuleLine, Connectors };

void askWalk(CZTGroupBox &node, EWalk walk, SWalkAnswers &answers)
{
    nsLayout::IContour &contour = node;
    switch (walk) {
    case EWalk::Choice:
        contour.ChoiceAnswers(answers.choice);
        break;
    case EWalk::Spacing: {
        double values[9] = {};
        contour.EmployeeSpace(values);
        answers.spacing.assign(values, values + 9);
        break;
    }
    case EWalk::Shape:
        // A line through the lower part of a 2 by 1 frame.
        answers.crossing[0] = 0;
        answers.crossing[1] = 2;
        contour.HConnectPoints(1, 0.875, answers.crossing[0], answers.crossing[1]);
        break;
    case EWalk::RuleLine: {
        const CLineStyle *style = nullptr;
        answers.ruleLine = node.RuleLine(style);
        answers.ruleLineStyle = style != nullptr;
        break;
    }
    case EWalk::Connectors:
        // The connecting walk's segments of every kind the node keeps connectors of.
        for (int kind = 0; kind < CZTContourStyles::connectorKinds; ++kind) {
            auto *segment = dynamic_cast<CZTConnectorSegment *>(contour.NewSegment(nullptr, kind));
            answers.connectors.push_back(segment ? segment->GetConnector() : nullptr);
        }
        node.GetConnector().Clear();
        break;
    }
}

::testing::AssertionResult sameWalk(EWalk walk, const SWalkAnswers &got, const SWalkAnswers &wanted)
{
    switch (walk) {
    case EWalk::Choice:
        return sameChoice(got.choice, wanted.choice);
    case EWalk::Spacing:
        if (got.spacing == wanted.spacing)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "spacing differs";
    case EWalk::Shape:
        if (got.crossing[0] == wanted.crossing[0] && got.crossing[1] == wanted.crossing[1])
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "crossing " << got.crossing[0] << ".." << got.crossing[1] << " against "
               << wanted.crossing[0] << ".." << wanted.crossing[1];
    case EWalk::RuleLine:
        if (got.ruleLine == wanted.ruleLine && got.ruleLineStyle == wanted.ruleLineStyle)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "rule line answer differs";
    case EWalk::Connectors:
        for (std::size_t kind = 0; kind < wanted.connectors.size(); ++kind)
            if (kind >= got.connectors.size() || got.connectors[kind] != wanted.connectors[kind])
                return ::testing::AssertionFailure() << "model connector of kind " << kind;
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no such walk";
}

TEST_F(ContourBatchAnswers, EachWalksPartOfARecordReadFirstAnswersAsOutsideARun)
{
    // Each walk reads a part of the records of its own: read first in an epoch, without the
    // parts the other walks fill, every part answers as the node does outside a run; the
    // nodes asked last to first, so that no part is filled in the numbering's order.
    std::vector<CZTBox *> boxes;
    for (CZTGroupBox *node : nodes)
        if (CZTBox *box = node->AsBox())
            boxes.push_back(box);
    ASSERT_GE(boxes.size(), 12u);
    // A free-form box answers no offset pair, even with one of its own.
    int freeForm = 0;
    for (CZTBox *box : boxes) {
        nsLayout::SContourChoice choice;
        box->nsLayout::IContour::ChoiceAnswers(choice);
        if (!choice.freeForm)
            continue;
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mOffset);
        layout.m_offset = CDPoint(0.5, 0.25);
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(box->GetRecord(), &layout)), 0);
        ++freeForm;
    }
    ASSERT_GE(freeForm, 1);
    // Model connectors of several kinds on a few boxes (the incoming one among them or not);
    // the other positions have none.
    const std::vector<std::vector<int>> kinds = {{0, 1, 2, 3, 6}, {0, 6}, {2}, {1, 3}, {7, 5}};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        for (const int kind : kinds[i])
            ASSERT_EQ(org.project->ExecuteCommand(
                          XCommand(boxes[2 * i + 1]->GetRecord(), ciConnector, kind)),
                      0);
    // Outlines of their own on a few boxes: their crossings are not the rectangle's sides
    // (the rectangle's leave the outputs as they came, whatever the code that draws it).
    const std::int32_t shapes[] = {bsRoundRect,      bsOctagon,          bsTriangle, bsCircle,
                                   bsTriangleInRect, bsCircleInTriangle, bsRhombus,  55};
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        XPropAuto<CBoxStyleProp> style(CBoxStyle::AllMembers);
        style.m_shape = shapes[i];
        style.m_outerFigure = 0;
        CDoingScope step(org.project.Get());
        boxes[i + 2]->GetRecord()->AsDataUnknown()->SetProp(&style);
        ASSERT_EQ(CZTBoxStyle(boxes[i + 2], false).m_shape, shapes[i]);
    }
    const EWalk walks[] = {EWalk::Choice, EWalk::Spacing, EWalk::Shape, EWalk::RuleLine,
                           EWalk::Connectors};
    for (std::size_t round = 0; round < std::size(walks); ++round) {
        // A change of the model first: a new epoch, the records numbered and empty again.
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mOffset);
        layout.m_offset = CDPoint(0.25 * double(round + 1), -0.125);
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(boxes[4 + round]->GetRecord(), &layout)), 0);

        std::vector<SWalkAnswers> single(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (const EWalk walk : walks)
                askWalk(*nodes[i], walk, single[i]);
            // The neutral form of the choice asks the single questions.
            nodes[i]->nsLayout::IContour::ChoiceAnswers(single[i].choice);
        }
        std::size_t connectors = 0;
        for (const SWalkAnswers &answers : single)
            connectors +=
                std::size_t(std::count_if(answers.connectors.begin(), answers.connectors.end(),
                                          [](XChConnector *c) { return c != nullptr; }));
        ASSERT_GE(connectors, 12u) << "the boxes' model connectors";
        const auto crossed = std::count_if(single.begin(), single.end(), [](const SWalkAnswers &a) {
            return a.crossing[0] != 0 || a.crossing[1] != 2;
        });
        ASSERT_GE(crossed, 4) << "outlines whose crossings are not the rectangle's sides";

        const EWalk first = walks[round];
        chart.Outline().OpenLayoutRun();
        for (std::size_t i = nodes.size(); i-- > 0;) {
            SWalkAnswers got;
            askWalk(*nodes[i], first, got);
            EXPECT_TRUE(sameWalk(first, got, single[i]))
                << "node " << nodes[i]->GetSerialNumber() << ", the walk read first " << round;
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (const EWalk walk : walks) {
                SWalkAnswers got;
                askWalk(*nodes[i], walk, got);
                EXPECT_TRUE(sameWalk(walk, got, single[i]))
                    << "node " << nodes[i]->GetSerialNumber() << ", walk " << int(walk)
                    << " after the walk read first " << round;
            }
        }
        chart.Outline().CloseLayoutRun();
    }
}

/// Whether the node's crossings leave their outputs as they came at every line of a table
/// across a 2 by 1 frame (near its edges, where most outlines leave the rectangle), both ways.
bool crossingsLeaveTheirOutputs(nsLayout::IContour &contour)
{
    struct SLine
    {
        bool horizontal;
        double extent, offset, first, second;
    };
    for (const SLine line : {SLine{true, 1, 0.875, 0, 2}, SLine{true, 1, 0.03125, 0, 2},
                             SLine{true, 1, 0.5, 0.25, 1.75}, SLine{false, 2, 0.0625, 0, 1},
                             SLine{false, 2, 1.9375, 0, 1}}) {
        double first = line.first, second = line.second;
        if (line.horizontal)
            contour.HConnectPoints(line.extent, line.offset, first, second);
        else
            contour.VConnectPoints(line.extent, line.offset, first, second);
        if (first != line.first || second != line.second)
            return false;
    }
    return true;
}

TEST_F(ContourBatchAnswers, PlacingSaysWhoseCrossingsLeaveTheirOutputs)
{
    // The engine asks no crossing of a box whose placing says its crossings leave their
    // outputs as they came: in a run, the plain rectangle (whatever code draws it) and the
    // groups say so, the other outlines do not; outside one (no record to keep the shape's
    // answer) no box says so. Where one says so, its crossings do leave them.
    std::vector<CZTBox *> boxes;
    for (CZTGroupBox *node : nodes)
        if (CZTBox *box = node->AsBox())
            boxes.push_back(box);
    struct SShape
    {
        std::int32_t code;
        bool rectangle;
    };
    const SShape shapes[] = {{bsRoundRect, false}, {bsOctagon, false}, {bsTriangle, false},
                             {bsCircle, false},    {bsRhombus, false}, {55, true},
                             {bsRectangle, true}};
    ASSERT_GE(boxes.size(), std::size(shapes) + 2);
    std::vector<CZTGroupBox *> outlined;
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        XPropAuto<CBoxStyleProp> style(CBoxStyle::AllMembers);
        style.m_shape = shapes[i].code;
        style.m_outerFigure = 0;
        CDoingScope step(org.project.Get());
        boxes[i + 1]->GetRecord()->AsDataUnknown()->SetProp(&style);
        if (!shapes[i].rectangle)
            outlined.push_back(boxes[i + 1]);
    }
    // Outside a run; a run whose placings fill the records; one answered from them; and one
    // of a new epoch (the model changed) whose choices number the records first, as the
    // engine's first pass does, so that the placings fill records already numbered.
    enum class ERun { Outside, PlacingFirst, Kept, ChoiceFirst };
    for (const ERun run : {ERun::Outside, ERun::PlacingFirst, ERun::Kept, ERun::ChoiceFirst}) {
        const bool inRun = run != ERun::Outside;
        if (run == ERun::ChoiceFirst) {
            ASSERT_EQ(boxes.front()->SetBranchStyle(bsStaggerCenter, 256), 0);
        }
        if (inRun)
            chart.Outline().OpenLayoutRun();
        if (run == ERun::ChoiceFirst) {
            const std::uint32_t filledFor = chart.Outline().Records().Epoch();
            for (CZTGroupBox *node : nodes) {
                nsLayout::SContourChoice choice;
                node->ChoiceAnswers(choice);
            }
            ASSERT_NE(chart.Outline().Records().Epoch(), filledFor) << "numbered anew";
            ASSERT_EQ(chart.Outline().Records().Epoch(), chart.Outline().StylesEpoch());
        }
        int crossed = 0;
        for (CZTGroupBox *node : nodes) {
            nsLayout::SContourPlacing placing;
            node->StartPlacing(placing);
            const bool leave = crossingsLeaveTheirOutputs(*node);
            const bool rectangle =
                std::find(outlined.begin(), outlined.end(), node) == outlined.end();
            const bool wanted = !node->AsBox() || (inRun && rectangle);
            EXPECT_EQ(placing.crossingsAsGiven, wanted)
                << "node " << node->GetSerialNumber() << (inRun ? " in a run" : "");
            if (placing.crossingsAsGiven) {
                EXPECT_TRUE(leave) << "node " << node->GetSerialNumber();
            }
            crossed += leave ? 0 : 1;
        }
        EXPECT_GE(crossed, 4) << "outlines whose crossings are not the rectangle's sides";
        if (inRun)
            chart.Outline().CloseLayoutRun();
    }
}

TEST_F(ContourBatchAnswers, DroppedSegmentsAreMadeAgainInOrder)
{
    chart.Outline().LayOutOutline(nullptr);
    CZTGroupBox *owner = nullptr;
    for (CZTGroupBox *node : nodes)
        if (node->SegmentCount() >= 2)
            owner = node;
    ASSERT_NE(owner, nullptr);
    CZTConnector &connector = owner->GetConnector();
    std::vector<CZTConnectorSegment *> made;
    for (int i = 0; i < connector.SegmentCount(); ++i)
        made.push_back(connector.SegmentAt(i));
    XChConnector *first = made.front()->GetConnector();

    connector.Clear();
    EXPECT_EQ(connector.SegmentCount(), 0);
    EXPECT_EQ(connector.SegmentAt(0), nullptr);
    EXPECT_EQ(connector.FindSegment(first), nullptr) << "a dropped segment is found no more";
    EXPECT_EQ(connector.GetSegmentsRect(true), CDRect());

    chart.Outline().LayOutOutline(nullptr);
    ASSERT_EQ(connector.SegmentCount(), int(made.size()));
    for (int i = 0; i < connector.SegmentCount(); ++i)
        EXPECT_EQ(connector.SegmentAt(i), made[std::size_t(i)]) << "segment " << i;
    // One more than the layout made comes new, after them.
    nsLayout::ISegment *extra = connector.NewSegment(nullptr);
    EXPECT_EQ(connector.SegmentCount(), int(made.size()) + 1);
    EXPECT_EQ(connector.SegmentAt(connector.SegmentCount() - 1), extra);
}

TEST_F(ContourBatchAnswers, ChildrenFromTheRecordsFollowABoxAddedAndDeleted)
{
    // The first box with children: neither collapsed nor hidden. Its node stays while the
    // chart patches a box in under it and takes it out again.
    CZTBox *box = nullptr;
    for (CZTGroupBox *node : nodes)
        if (!box && node->AsBox() && node->HasChilds())
            box = node->AsBox();
    ASSERT_NE(box, nullptr);
    auto *manager = dynamic_cast<CPosition *>(box->GetRecord());
    ASSERT_NE(manager, nullptr);
    nsLayout::IContour &contour = *box;
    // The count, and the children as the building walks them, from the records: both as the
    // node's child list holds them.
    auto countInRun = [&] {
        chart.Outline().OpenLayoutRun();
        nsLayout::SContourChoice answers;
        contour.ChoiceAnswers(answers);
        const int count = contour.ContourCount();
        std::vector<nsLayout::IContour *> walked(std::size_t(count) + 1, nullptr);
        contour.ContoursAt(0, count + 1, walked.data());
        chart.Outline().CloseLayoutRun();
        std::vector<nsLayout::IContour *> listed;
        for (CZTGroupBox *child : box->GetChildList())
            listed.push_back(child);
        listed.push_back(nullptr); // one past the last: none
        EXPECT_EQ(walked, listed);
        EXPECT_EQ(count, answers.contours);
        return answers.contours;
    };
    const int before = box->CountChildren();
    EXPECT_EQ(countInRun(), before);

    XPtr<CPosition> added;
    {
        CDoingScope step(org.project.Get());
        CHierarchyEdit edit(*org.generator->Hierarchy());
        edit.AddSubordinate(&added, manager, -1);
    }
    ASSERT_TRUE(added);
    CViewUpdateInfo update;
    update.m_initKind = ikPositions;
    update.m_initInfo.m_added = OnePositionList(added.Get());
    chart.Reconstruct(update);
    ASSERT_EQ(chart.GetChartInstance(), 1) << "patched: the manager's node is the same";
    ASSERT_EQ(box->CountChildren(), before + 1);
    EXPECT_EQ(countInRun(), before + 1) << "a box added is a new epoch";

    {
        CDoingScope step(org.project.Get());
        added->RemoveBranch();
    }
    CViewUpdateInfo removal;
    removal.m_initKind = ikPositions;
    removal.m_initInfo.m_deleted = OnePositionList(added.Get());
    chart.Reconstruct(removal);
    ASSERT_EQ(box->CountChildren(), before);
    EXPECT_EQ(countInRun(), before) << "a box deleted is a new epoch";
}

} // namespace kvx::test::ContourBatchAnswersTest

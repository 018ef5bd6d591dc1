// The batched questions of the engine's passes as a real chart's nodes answer them: each the
// same as the single questions it stands for (the interface's own forms ask those), outside a
// layout run and inside one, for groups, boxes, a collapsed, a free-form and a hidden box; the
// nodes' records numbered in tree order and read again after a change of the model, and each
// walk's part of them read first; the connectors the chart keeps for nodes outside the records.

#include "ContourBatchAnswersFixture.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Tessarin/Contours/ZTKeptConnectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace kvx::test::ContourBatchAnswersTest {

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

TEST_F(ContourBatchAnswers, ConnectorsKeptOutsideTheRecordsLastTheirEpoch)
{
    // The chart keeps the model connectors its nodes look up outside their records, a table a
    // node, for one styles epoch: a node's first look in an epoch finds its table new (its
    // found bits to be cleared), its later ones what it wrote; another epoch empties them all.
    std::vector<std::pair<CZTGroupBox *, CPosition *>> boxes;
    for (CZTGroupBox *node : nodes)
        if (auto *position = ExactCast<CPosition>(node->GetRecord()); position && boxes.size() < 2)
            boxes.emplace_back(node, position);
    ASSERT_EQ(boxes.size(), 2u);
    struct SLook
    {
        std::size_t box;
        std::uint32_t epoch;
        bool made;
        std::size_t tables;
    };
    const SLook looks[] = {
        {0, 7, true, 1},  {0, 7, false, 1}, {1, 7, true, 2}, {1, 7, false, 2}, {0, 8, true, 1},
        {0, 8, false, 1}, {1, 8, true, 2},  {0, 7, true, 1}, {1, 7, true, 2},  {1, 7, false, 2},
    };
    CZTKeptConnectors &kept = chart.Outline().KeptConnectors();
    constexpr int kinds = std::min(CZTKeptConnectors::kinds, CPositionConnectors::count);
    for (std::size_t at = 0; at < std::size(looks); ++at) {
        const SLook &look = looks[at];
        auto [node, position] = boxes[look.box];
        bool made = !look.made;
        CZTKeptConnectors::Table &table = kept.Of(node, look.epoch, made);
        EXPECT_EQ(made, look.made) << "look " << at;
        EXPECT_EQ(kept.Size(), look.tables) << "look " << at;
        for (int kind = 0; kind < kinds; ++kind) {
            CConnectorRef &entry = table[std::size_t(kind)];
            if (made) {
                EXPECT_FALSE(entry) << "look " << at << ", kind " << kind;
                entry = CConnectorRef::Implied(*position, kind);
            } else {
                EXPECT_EQ(entry, CConnectorRef::Implied(*position, kind))
                    << "look " << at << ", kind " << kind;
            }
        }
    }
}

} // namespace kvx::test::ContourBatchAnswersTest

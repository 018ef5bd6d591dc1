// The batched questions' answers the placing and the connecting walk take: whose crossings leave
// their outputs as they came, the connector's dropped segments made again in order, and the
// children read from the records after a box is added and deleted.

#include "ContourBatchAnswersFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace kvx::test::ContourBatchAnswersTest {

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

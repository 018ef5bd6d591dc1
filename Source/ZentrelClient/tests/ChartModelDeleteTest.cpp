// Deleting objects of a chart as the Delete command does: the objects go to the project in
// one delete command, managers before the boxes below them, every object that is no box
// keeping its place in the list; the floating objects bound to a deleted box stay on the
// chart, bound to the sub-chart where they stood.

#include "ChartOpsTestSupport.h"
#include "ZentrelClient/Model/DeletionOrder.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kvx::test::ChartModelDeleteTest {

class ChartModelDelete : public ::testing::Test
{
protected:
    /// A box of level 3 (two boxes above it up to the top).
    CPosition *ThirdLevel() const
    {
        for (CPosition *box : org.generator->Boxes()) {
            CPosition *manager = box->GetKind() == 4 ? ManagerOf(box) : nullptr;
            if (manager && ManagerOf(manager) && !ManagerOf(ManagerOf(manager)))
                return box;
        }
        return nullptr;
    }

    CModelTestApp app;
    COrgModel org{app, 60};
};

TEST_F(ChartModelDelete, ManagersGoFirstAndWhatIsNoBoxKeepsItsPlace)
{
    ASSERT_TRUE(org.built);
    CPosition *third = ThirdLevel();
    ASSERT_TRUE(third);
    CPosition *second = ManagerOf(third);
    CPosition *first = ManagerOf(second);
    CPosition *otherSecond = nullptr;
    for (CPosition *box : ChildrenOf(first)) {
        if (box != second && box->GetKind() == 4)
            otherSecond = box;
    }
    ASSERT_TRUE(otherSecond);
    CPosition *root = COrgGenerator::RootOf(org.generator->Charts().front());
    XObj *floating = NewFloatingBox(org.Model(), org.FirstSubChart().Get(), {1, 1, 2, 2});
    ASSERT_TRUE(floating);
    EXPECT_EQ(CDeletionOrder::LevelOf(first), 1);
    EXPECT_EQ(CDeletionOrder::LevelOf(second), 2);
    EXPECT_EQ(CDeletionOrder::LevelOf(third), 3);
    EXPECT_EQ(CDeletionOrder::LevelOf(root), -1);

    struct Row
    {
        const char *why;
        std::vector<XObj *> given;
        std::vector<XObj *> ordered;
    };
    const Row rows[] = {
        {"a box, its manager and its manager's manager: the top one first",
         {ObjOf(third), ObjOf(second), ObjOf(first)},
         {ObjOf(first), ObjOf(second), ObjOf(third)}},
        {"a floating object between them stays where it was given",
         {ObjOf(third), floating, ObjOf(first)},
         {ObjOf(first), floating, ObjOf(third)}},
        {"and so does one in front",
         {floating, ObjOf(second), ObjOf(third), ObjOf(first)},
         {floating, ObjOf(first), ObjOf(second), ObjOf(third)}},
        {"peers keep the order they were given in",
         {ObjOf(otherSecond), ObjOf(third), ObjOf(second), ObjOf(first)},
         {ObjOf(first), ObjOf(otherSecond), ObjOf(second), ObjOf(third)}},
        {"a sub-chart's root comes before every box",
         {ObjOf(first), ObjOf(root)},
         {ObjOf(root), ObjOf(first)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        std::vector<XObj *> objects = row.given;
        CDeletionOrder::Sort(objects);
        EXPECT_EQ(objects, row.ordered);
    }
}

TEST_F(ChartModelDelete, ThreeLevelsGoInOneDeleteCommand)
{
    ASSERT_TRUE(org.built);
    CPosition *third = ThirdLevel();
    ASSERT_TRUE(third);
    CPosition *second = ManagerOf(third);
    CPosition *first = ManagerOf(second);
    const auto census = org.generator->BranchSizes();
    CStepListener listener(&app);
    CXObjList list;
    list.AddTail(ObjOf(third));
    list.AddTail(ObjOf(second));
    list.AddTail(ObjOf(first));
    int view = 0;
    const CProjectRecording before = ChartState(*org.project);
    ASSERT_TRUE(org.Model().DeleteObjects(&list, nullptr, &view));
    EXPECT_TRUE(first->IsDeleted() && second->IsDeleted() && third->IsDeleted());
    ASSERT_EQ(listener.heard.size(), 1u) << "one step for the whole deletion";
    EXPECT_EQ(listener.heard[0].hint, 1);
    EXPECT_EQ(listener.heard[0].origin, reinterpret_cast<std::intptr_t>(&view));
    int left = 0;
    for (CPosition *box : org.generator->Boxes())
        left += box->IsDeleted() ? 0 : 1;
    EXPECT_EQ(left, int(org.generator->Boxes().size()) - census.at(first))
        << "the branches below went with their boxes";

    // One Undo takes the whole deletion back, one Redo does it again.
    const CProjectRecording after = ChartState(*org.project);
    EXPECT_EQ(org.UndoCount(), 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Delete object(s)"));
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(ChartDifferences(before, ChartState(*org.project)), std::vector<std::string>{});
    EXPECT_FALSE(first->IsDeleted() || second->IsDeleted() || third->IsDeleted());
    ASSERT_TRUE(org.Model().Redo());
    EXPECT_EQ(ChartDifferences(after, ChartState(*org.project)), std::vector<std::string>{});
}

/// Every kind of box a user deletes, alone and with others, in an organisation with
/// assistants, co-workers and designed boxes: the step's undo gives the chart of before and
/// its redo the chart of after, compared as a save walks them.
TEST(ChartModelDeleteUndo, EachDeletionIsUndoneAndRedoneWhole)
{
    CModelTestApp app;
    COrgModel org{app, 90, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    CProject *project = org.project;
    const COrgGenerator &generator = *org.generator;
    CZTModel &model = org.Model();

    const std::vector<CPosition *> boxes = generator.Boxes();
    std::vector<std::vector<CPosition *>> deletions;
    std::set<int> kinds;
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        // Every box that is no plain subordinate, and every third plain one.
        if (boxes[i]->GetKind() != CPosition::pkSubordinate || i % 3 == 1) {
            deletions.push_back({boxes[i]});
            kinds.insert(boxes[i]->GetKind());
        }
    }
    for (std::size_t i = 1; i + 7 < boxes.size(); i += 6)
        deletions.push_back({boxes[i], boxes[i + 3], boxes[i + 7]});
    EXPECT_TRUE(kinds.count(CPosition::pkAssistantBox)) << "assistants among them";

    for (const std::vector<CPosition *> &targets : deletions) {
        SCOPED_TRACE(testing::Message() << "deleting " << targets.size() << " from box "
                                        << targets.front()->GetId());
        const CProjectRecording before = ChartState(*project);
        CXObjList list;
        for (CPosition *box : targets)
            list.AddTail(ObjOf(box));
        int view = 0;
        ASSERT_TRUE(model.DeleteObjects(&list, nullptr, &view));
        const CProjectRecording after = ChartState(*project);
        ASSERT_FALSE(ChartDifferences(before, after).empty());
        ASSERT_TRUE(model.Undo());
        EXPECT_EQ(ChartDifferences(before, ChartState(*project)), std::vector<std::string>{});
        ASSERT_TRUE(model.Redo());
        EXPECT_EQ(ChartDifferences(after, ChartState(*project)), std::vector<std::string>{});
        ASSERT_TRUE(model.Undo()); // the next deletion starts from the whole chart
    }
}

TEST_F(ChartModelDelete, AFloatingObjectOfADeletedBoxStaysWhereItStood)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    CDrawnChart drawn(org);
    CPosition *position = ChildrenOf(org.Box(0)).back();
    CZTBox *box = drawn.BoxOf(position);
    ASSERT_TRUE(box);
    const CDRect boxRect(box->GetPosition(), box->GetAdjustedSize());
    XObj *floating =
        NewFloatingBox(model, drawn.SubChart(),
                       {boxRect.right + 0.5, boxRect.top, boxRect.right + 1.5, boxRect.top + 0.75});
    ASSERT_TRUE(floating);
    drawn.Refresh(); // the chart's elements are new ones
    ASSERT_TRUE(model.SetObjectBinding(drawn.Chart(), drawn.ElementOf(floating),
                                       drawn.BoxOf(position), CDrawing::bindBox, 0, 0));
    drawn.Refresh();
    CDrawing *drawing = floating->AsDataUnknown()->AsDrawing();
    ASSERT_EQ(drawing->BindingKind(), CDrawing::bindBox);
    const CDRect stood = PlaceOf(*drawn.Chart(), *drawn.ElementOf(floating));

    // Unbound first, where it stands on the chart as it is laid out.
    CXObjList list;
    list.AddTail(ObjOf(position));
    const CStepRoundTrip trip =
        RoundTrip(org, [&] { return model.UnanchorObjects(&list, drawn.Chart(), nullptr); });
    ASSERT_TRUE(trip.ran);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Unanchor object(s)"));
    EXPECT_TRUE(trip.undone && trip.redone);
    EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
    EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();
    EXPECT_EQ(drawing->BindingKind(), CDrawing::bindSubChart);
    // Measured on the chart as it was laid out when the object was unbound.
    const CDRect stands = PlaceOf(*drawn.Chart(), *drawn.ElementOf(floating));
    EXPECT_NEAR(stands.left, stood.left, 1e-6);
    EXPECT_NEAR(stands.top, stood.top, 1e-6);
    EXPECT_NEAR(stands.Width(), stood.Width(), 1e-6);
    EXPECT_NEAR(stands.Height(), stood.Height(), 1e-6);

    // The deletion of the box unbinds it the same way, and the object stays on the chart.
    ASSERT_TRUE(model.Undo());
    ASSERT_EQ(drawing->BindingKind(), CDrawing::bindBox);
    drawn.Refresh();
    ASSERT_TRUE(model.DeleteObjects(&list, drawn.Chart(), nullptr));
    EXPECT_TRUE(position->IsDeleted());
    EXPECT_FALSE(drawing->IsDeleted());
    EXPECT_EQ(drawing->BindingKind(), CDrawing::bindSubChart);
}

} // namespace kvx::test::ChartModelDeleteTest

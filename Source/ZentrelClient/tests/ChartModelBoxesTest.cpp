// The chart model's operations on boxes as the new-box tools, drops and commands run them on a
// generated organisation: a new box stands where its kind says and takes the look of the box
// it is most like; a refused insert leaves nothing; a drop goes where its action says; peers
// change order; a box takes a size. Every step undone and redone gives the chart before and
// after it again.

#include "ChartOpsTestSupport.h"
#include "Corvalin/Styles/PosLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace kvx::test::ChartModelBoxesTest {

class ChartModelBoxes : public ::testing::Test
{
protected:
    /// The first box of the first chart that `accept` takes; null when none does.
    CPosition *Find(const std::function<bool(CPosition *)> &accept) const
    {
        for (CPosition *box : org.generator->Boxes()) {
            if (!box->IsDeleted() && accept(box))
                return box;
        }
        return nullptr;
    }
    /// A box of kind 4 with plain peers on both sides.
    CPosition *MiddlePeer() const
    {
        return Find([](CPosition *box) {
            CPosition *manager = box->GetKind() == 4 ? ManagerOf(box) : nullptr;
            if (!manager)
                return false;
            const auto peers = ChildrenOf(manager);
            const auto at = std::find(peers.begin(), peers.end(), box);
            return at != peers.begin() && at != peers.end() && at + 1 != peers.end() &&
                   std::all_of(peers.begin(), peers.end(),
                               [](CPosition *peer) { return peer->GetKind() == 4; });
        });
    }
    static int IndexAmongPeers(CPosition *box)
    {
        const auto peers = ChildrenOf(ManagerOf(box));
        return int(std::find(peers.begin(), peers.end(), box) - peers.begin());
    }

    CModelTestApp app;
    COrgModel org{app, 80};
};

TEST_F(ChartModelBoxes, ANewBoxStandsByItsKindWithTheLookOfTheBoxItIsMostLike)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    CPosition *peer = MiddlePeer();
    CPosition *manager = Find([](CPosition *box) {
        const auto below = ChildrenOf(box);
        return below.size() >= 3 && std::all_of(below.begin(), below.end(),
                                                [](CPosition *b) { return b->GetKind() == 4; });
    });
    CPosition *leaf = Find([](CPosition *box) {
        return box->GetKind() == 4 && ChildrenOf(box).empty() && ManagerOf(box);
    });
    CPosition *withAssistant = Find([](CPosition *box) {
        XPtr<XChPosition> assistant;
        return box->GetKind() == 4 && box->GetAssistant(0, &assistant) != -1 && assistant;
    });
    ASSERT_TRUE(peer && manager && leaf && withAssistant);
    XPtr<XChPosition> assistantHeld;
    withAssistant->GetAssistant(0, &assistantHeld);
    CPosition *assistant = CPosition::Of(assistantHeld.Get());
    CPosition *lastBelowManager = ChildrenOf(manager).back();
    ASSERT_EQ(GiveShadow(model, peer, 0x00102030u), 0);
    ASSERT_EQ(GiveShadow(model, lastBelowManager, 0x00203040u), 0);
    ASSERT_EQ(GiveShadow(model, leaf, 0x00304050u), 0);
    ASSERT_EQ(GiveShadow(model, assistant, 0x00405060u), 0);

    struct Row
    {
        const char *why;
        int kind;
        CPosition *reference;
        bool useManager;
        std::uint32_t look; ///< the new box's line shadow colour
        std::function<bool(CPosition *made)> stands;
        bool notThatLook = false; ///< the new box has any look but that one
    };
    const int peerAt = IndexAmongPeers(peer);
    CPosition *peersManager = ManagerOf(peer);
    const Row rows[] = {
        {"a right peer stands after its reference and looks like it", CZTModel::ikRightPeer, peer,
         false, 0x00102030u,
         [&](CPosition *made) {
             return ManagerOf(made) == peersManager && IndexAmongPeers(made) == peerAt + 1;
         }},
        {"a left peer stands before it and looks like it", CZTModel::ikLeftPeer, peer, false,
         0x00102030u,
         [&](CPosition *made) {
             return ManagerOf(made) == peersManager && IndexAmongPeers(made) == peerAt;
         }},
        {"a subordinate looks like the plain subordinate before it", CZTModel::ikSubordinate,
         manager, false, 0x00203040u,
         [&](CPosition *made) {
             return ManagerOf(made) == manager && ChildrenOf(manager).back() == made;
         }},
        {"the first subordinate looks like its manager when asked", CZTModel::ikSubordinate, leaf,
         true, 0x00304050u, [&](CPosition *made) { return ManagerOf(made) == leaf; }},
        {"and keeps the design's look when not", CZTModel::ikSubordinate, leaf, false, 0x00304050u,
         [&](CPosition *made) { return ManagerOf(made) == leaf; }, true},
        {"an assistant looks like the assistant there", CZTModel::ikAssistant, withAssistant, false,
         0x00405060u,
         [&](CPosition *made) { return made->GetKind() == 3 && ManagerOf(made) == withAssistant; }},
        {"a manager above a box among peers looks like that box", CZTModel::ikManager, peer, false,
         0x00102030u,
         [&](CPosition *made) {
             return ManagerOf(peer) == made && ManagerOf(made) == peersManager;
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        XPtr<XChPosition> made;
        const CStepRoundTrip trip = RoundTrip(org, [&] {
            return model.InsertPosition(row.kind, row.reference, &made, 0, row.useManager);
        });
        ASSERT_TRUE(trip.ran);
        ASSERT_TRUE(made);
        CPosition *box = CPosition::Of(made.Get());
        EXPECT_TRUE(row.stands(box));
        if (row.notThatLook)
            EXPECT_NE(ShadowColour(box), row.look);
        else
            EXPECT_EQ(ShadowColour(box), row.look);
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Create new box"));
        EXPECT_FALSE(trip.changed.empty());
        EXPECT_TRUE(trip.undone && trip.redone);
        EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
        EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();
        EXPECT_TRUE(model.Undo()); // the next row starts from the same chart
    }
}

TEST_F(ChartModelBoxes, ABoxTakesAnothersLookInEveryChartThatShowsBoth)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    CPosition *source = org.Box(4);
    CPosition *target = org.Box(11);
    // The organisation is drawn by two charts: the source's box has a look of its own in each.
    std::map<CDataUnknown *, std::uint32_t> lookOfChart;
    std::uint32_t colour = 0x00506070u;
    for (CPosition *box : org.generator->RecordBoxesOfEveryChart()) {
        if (box->Record() == source->Record()) {
            ASSERT_EQ(GiveShadow(model, box, colour), 0);
            lookOfChart[box->ChartObject()] = colour++;
        }
    }
    ASSERT_EQ(lookOfChart.size(), 2u);
    const CStepRoundTrip trip = RoundTrip(org, [&] { return model.CopyBoxFormat(target, source); });
    ASSERT_TRUE(trip.ran);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Change properties"));
    EXPECT_TRUE(trip.undone && trip.redone);
    EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
    EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();
    int boxes = 0;
    for (CPosition *box : org.generator->RecordBoxesOfEveryChart()) {
        if (box->Record() == target->Record()) {
            ++boxes;
            EXPECT_EQ(ShadowColour(box), lookOfChart[box->ChartObject()])
                << "the look of the source's box in the same chart";
        }
    }
    EXPECT_EQ(boxes, 2);
}

TEST_F(ChartModelBoxes, AnInsertTheBoxRefusesLeavesNoUndoEntry)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    // A branch continued on a sub-chart of its own takes no assistant here.
    CPosition *broken = Find([](CPosition *box) {
        return box->GetKind() == 4 && ChildrenOf(box).size() >= 2 && ManagerOf(box);
    });
    ASSERT_TRUE(broken);
    ASSERT_TRUE(model.InsertSubChartBreak(broken, 0, nullptr, true));
    org.project->ClearHistory(true, true);
    CStepListener listener(&app);
    const CProjectRecording before = ChartState(*org.project);
    XPtr<XChPosition> made;
    EXPECT_FALSE(model.InsertPosition(CZTModel::ikAssistant, broken, &made, 0, false));
    EXPECT_FALSE(made);
    EXPECT_TRUE(IsFailureCode(model.LastResult()) || model.LastResult() == kCancelledCode)
        << model.LastResult();
    EXPECT_EQ(org.UndoCount(), 0);
    EXPECT_TRUE(listener.heard.empty()) << "a rolled-back step is told to nobody";
    EXPECT_TRUE(ChartDifferences(before, ChartState(*org.project)).empty());
}

TEST_F(ChartModelBoxes, WrongArgumentsAnswerFalseWithoutAStep)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    CModelTestApp otherApp;
    COrgModel other(otherApp, 20);
    ASSERT_TRUE(other.built);
    CPosition *box = org.Box(4);
    CPosition *root = COrgGenerator::RootOf(org.generator->Charts().front());
    ASSERT_TRUE(root);
    CXObjList empty;
    CXObjList foreign;
    foreign.AddTail(ObjOf(other.Box(3)));
    CXObjList own;
    own.AddTail(ObjOf(org.Box(7)));
    struct Row
    {
        const char *why;
        std::function<bool()> call;
    };
    const Row rows[] = {
        {"no reference box", [&] { return model.InsertPosition(15, nullptr, nullptr, 0, false); }},
        {"a box of another project",
         [&] { return model.InsertPosition(15, other.Box(2), nullptr, 0, false); }},
        {"the sub-chart's root is no box to insert at",
         [&] { return model.InsertPosition(15, root, nullptr, 0, false); }},
        {"an insert kind no tool has",
         [&] { return model.InsertPosition(12, box, nullptr, 0, false); }},
        {"a move of nothing", [&] { return model.MovePositions(&empty, box, 1, false, false); }},
        {"a move of another project's box",
         [&] { return model.MovePositions(&foreign, box, 1, false, false); }},
        {"a drop that means nothing",
         [&] { return model.MovePositions(&own, box, 0, false, false); }},
        {"a drop action the chart never answers",
         [&] { return model.MovePositions(&own, box, 9, false, false); }},
        {"a deletion of nothing", [&] { return model.DeleteObjects(&empty, nullptr, nullptr); }},
        {"a deletion of another project's box",
         [&] { return model.DeleteObjects(&foreign, nullptr, nullptr); }},
        {"an order after itself", [&] { return model.ChangeOrder(ObjOf(box), false, ObjOf(box)); }},
        {"a sort without settings", [&] { return model.SortChildren(box, nullptr); }},
        {"a rename to nothing",
         [&] { return model.RenameSubChart(QString(), org.FirstSubChart().Get()); }},
        {"a break of another project's box",
         [&] { return bool(model.InsertSubChartBreak(other.Box(2), 0, nullptr, true)); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        MarkLastResult(model);
        const long undo = org.UndoCount();
        EXPECT_FALSE(row.call());
        EXPECT_EQ(model.LastResult(), kCancelledCode) << "no step was opened and closed";
        EXPECT_EQ(org.UndoCount(), undo);
        EXPECT_EQ(org.project->GetStepDepth(), 0);
    }
    // A step rolled back before does not hold back the next operation.
    MarkLastResult(model);
    EXPECT_TRUE(model.ChangeOrder(ObjOf(box), true, nullptr));
    EXPECT_EQ(model.LastResult(), 0);
}

/// Drops of a box on a box of another branch, by the drop action the chart answers.
TEST_F(ChartModelBoxes, ADropGoesWhereItsActionSays)
{
    struct Row
    {
        int action;
        enum { refused, under, before, after } where;
        bool joinsTargetsRecords; ///< the moved box takes the target's multi-record setting
    };
    const Row rows[] = {
        {0, Row::refused, false}, {1, Row::under, false},  {2, Row::before, false},
        {3, Row::after, false},   {4, Row::before, false}, {5, Row::after, false},
        {6, Row::after, true},    {7, Row::before, false}, {8, Row::after, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.action);
        COrgModel fresh(app, 80);
        ASSERT_TRUE(fresh.built);
        CZTModel &own = fresh.Model();
        CPosition *target = nullptr;
        CPosition *moved = nullptr;
        for (CPosition *box : fresh.generator->Boxes()) {
            CPosition *manager = box->GetKind() == 4 ? ManagerOf(box) : nullptr;
            if (!manager || ChildrenOf(manager).size() < 2)
                continue;
            if (!target)
                target = box;
            else if (ManagerOf(box) != ManagerOf(target) && ChildrenOf(box).empty() &&
                     box != target) {
                moved = box;
                break;
            }
        }
        ASSERT_TRUE(target && moved);
        if (row.joinsTargetsRecords) {
            XPropAuto<CPosLayoutProp> records(CPosLayout::mMultiRecord);
            records.m_options = poMultiRecord;
            records.m_multiRecord = 1;
            ASSERT_EQ(own.ExecuteCommand(CZTCommand(&records, ObjOf(target), nullptr, 6)), 0);
            ASSERT_TRUE(target->HasFlag22());
        }
        CPosition *targetsManager = ManagerOf(target);
        CXObjList list;
        list.AddTail(ObjOf(moved));
        fresh.project->ClearHistory(true, true);
        const CProjectRecording before = ChartState(*fresh.project);
        const bool done = own.MovePositions(&list, target, row.action, false, false);
        if (row.where == Row::refused) {
            EXPECT_FALSE(done);
            continue;
        }
        ASSERT_TRUE(done) << own.LastResult();
        const CProjectRecording after = ChartState(*fresh.project);
        // A move that changes the chart is one step: Undo gives the chart of before, Redo the
        // chart after; one that changes nothing keeps no entry.
        const bool changed = !ChartDifferences(before, after).empty();
        EXPECT_EQ(fresh.UndoCount(), changed ? 1 : 0);
        if (changed) {
            ASSERT_TRUE(own.Undo());
            EXPECT_EQ(ChartDifferences(before, ChartState(*fresh.project)),
                      std::vector<std::string>{});
            ASSERT_TRUE(own.Redo());
            EXPECT_EQ(ChartDifferences(after, ChartState(*fresh.project)),
                      std::vector<std::string>{});
        }
        const auto peers = ChildrenOf(targetsManager);
        const auto targetAt = std::find(peers.begin(), peers.end(), target) - peers.begin();
        switch (row.where) {
        case Row::under:
            EXPECT_EQ(ManagerOf(moved), target);
            break;
        case Row::before:
            ASSERT_EQ(ManagerOf(moved), targetsManager);
            EXPECT_EQ(std::find(peers.begin(), peers.end(), moved) - peers.begin(), targetAt - 1);
            break;
        case Row::after:
            ASSERT_EQ(ManagerOf(moved), targetsManager);
            EXPECT_EQ(std::find(peers.begin(), peers.end(), moved) - peers.begin(), targetAt + 1);
            break;
        case Row::refused:
            break;
        }
        EXPECT_EQ(moved->HasFlag22(), row.joinsTargetsRecords);
    }
}

TEST_F(ChartModelBoxes, APeerChangesItsPlaceAmongItsPeers)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    CPosition *peer = MiddlePeer();
    ASSERT_TRUE(peer);
    CPosition *manager = ManagerOf(peer);
    const auto peers = ChildrenOf(manager);
    CPosition *first = peers.front();
    CPosition *last = peers.back();
    struct Row
    {
        const char *why;
        bool before;
        CPosition *anchor;
        std::function<int(int count)> at; ///< where the peer ends up
    };
    const Row rows[] = {
        {"right before the anchor", true, last, [](int count) { return count - 2; }},
        {"right after the anchor", false, first, [](int) { return 1; }},
        {"before nothing is last", true, nullptr, [](int count) { return count - 1; }},
        {"after nothing is first", false, nullptr, [](int) { return 0; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const CStepRoundTrip trip = RoundTrip(
            org, [&] { return model.ChangeOrder(ObjOf(peer), row.before, ObjOf(row.anchor)); });
        ASSERT_TRUE(trip.ran);
        EXPECT_EQ(IndexAmongPeers(peer), row.at(int(peers.size())));
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Change order"));
        EXPECT_TRUE(trip.undone && trip.redone);
        EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
        EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();
    }
}

TEST_F(ChartModelBoxes, ABoxTakesTheSizeItIsGiven)
{
    ASSERT_TRUE(org.built);
    CZTModel &model = org.Model();
    CDrawnChart drawn(org);
    CPosition *position = org.Box(6);
    CZTBox *box = drawn.BoxOf(position);
    ASSERT_TRUE(box);
    const CDRect inner = box->GetInnerRect(nullptr);
    struct Row
    {
        const char *why;
        CDSize size;
        bool fixed;
    };
    const Row rows[] = {
        {"a new width fixes the size", {inner.Width() + 1.25, inner.Height()}, true},
        {"the same width leaves it free", {inner.Width(), inner.Height() + 0.5}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const CStepRoundTrip trip = RoundTrip(org, [&] { return model.SetBoxSize(box, row.size); });
        ASSERT_TRUE(trip.ran);
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Change box size"));
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize | CPosLayout::mFixedSize);
        ASSERT_TRUE(position->GetProp(&layout, false));
        EXPECT_NEAR(layout.m_boxSize.cx, row.size.cx, 1e-9);
        EXPECT_NEAR(layout.m_boxSize.cy, row.size.cy, 1e-9);
        EXPECT_EQ(layout.HasOption(poFixedSize), row.fixed);
        EXPECT_TRUE(trip.undone && trip.redone);
        EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
        EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();
        model.Undo(); // the next row starts from the box as it was
        drawn.Refresh();
        box = drawn.BoxOf(position);
        ASSERT_TRUE(box);
    }
}

} // namespace kvx::test::ChartModelBoxesTest

namespace kvx::test::ChartModelBoxesTest {

/// Boxes of a designed organisation with assistants and co-workers moved by every drop action
/// onto boxes of other branches: each move that changes the chart is undone and redone whole.
TEST(ChartModelMoveUndo, EachMoveIsUndoneAndRedoneWhole)
{
    CModelTestApp app;
    COrgModel org{app, 100, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    CProject *project = org.project;
    const COrgGenerator &generator = *org.generator;
    CZTModel &model = org.Model();
    const std::vector<CPosition *> boxes = generator.Boxes();

    int changedMoves = 0;
    for (int action = 1; action <= 8; ++action) {
        for (std::size_t i = 3; i + 11 < boxes.size(); i += 9) {
            SCOPED_TRACE(testing::Message() << "action " << action << ", box " << i);
            const CProjectRecording before = ChartState(*project);
            CXObjList list;
            list.AddTail(ObjOf(boxes[i]));
            if (!model.MovePositions(&list, boxes[i + 11], action, false, false))
                continue; // a drop into the box's own branch is refused
            const CProjectRecording after = ChartState(*project);
            if (ChartDifferences(before, after).empty())
                continue;
            ++changedMoves;
            ASSERT_TRUE(model.Undo());
            EXPECT_EQ(ChartDifferences(before, ChartState(*project)), std::vector<std::string>{});
            ASSERT_TRUE(model.Redo());
            EXPECT_EQ(ChartDifferences(after, ChartState(*project)), std::vector<std::string>{});
            ASSERT_TRUE(model.Undo()); // the next move starts from the organisation
        }
    }
    EXPECT_GT(changedMoves, 40);
}

} // namespace kvx::test::ChartModelBoxesTest
